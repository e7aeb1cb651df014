-- The kinds of unit; screens list their templates by these names. `reach` is in attack distances, `pause`
-- the seconds between attacks, and `height` where the health bar sits. A skill strikes `skillTargets` enemies.
return {
  footman = { health = 90, damage = 17, reach = 1, pause = 1, height = 104 },
  archer = { health = 55, damage = 15, reach = 5, pause = 1.3, height = 104 },
  mage = { health = 70, damage = 24, reach = 6, pause = 1.7, height = 136, skillTargets = 3 },
  paladin = { health = 260, damage = 30, reach = 1, pause = 1.1, height = 136, skillTargets = 3 },
  raider = { health = 95, damage = 16, reach = 1, pause = 1, height = 104 },
  hurler = { health = 55, damage = 15, reach = 5, pause = 1.5, height = 98 },
  ogre = { health = 330, damage = 32, reach = 1, pause = 1.4, height = 160, skillTargets = 2 },
}
