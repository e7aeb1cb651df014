-- The kinds of unit; screens list their templates by these names. `reach` is in attack distances, `pause`
-- the seconds between attacks, and `height` where the health bar sits. A skill strikes `skillTargets` enemies.
return {
  footman = { health = 110, damage = 24, reach = 1, pause = 1, height = 124 },
  archer = { health = 55, damage = 22, reach = 4, pause = 1.3, height = 124 },
  mage = { health = 70, damage = 34, reach = 5, pause = 1.7, height = 164, skillTargets = 3 },
  paladin = { health = 320, damage = 38, reach = 1, pause = 1.1, height = 164, skillTargets = 3 },
  raider = { health = 95, damage = 19, reach = 1, pause = 1, height = 124 },
  hurler = { health = 55, damage = 15, reach = 4, pause = 1.5, height = 112 },
  ogre = { health = 330, damage = 40, reach = 1, pause = 1.4, height = 216, skillTargets = 2 },
}
