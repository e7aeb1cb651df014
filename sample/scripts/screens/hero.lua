-- The hall of heroes: the battle's own units, shown by a Hero3DViewer.
local Task = require("game.task")
local Troops = require("battle.troops")
local UI = require("game.ui")

local Hero = { title = "Heroes", icon = "icon_helmet" }

local HEROES = {
  { kind = "paladin", name = "Lady Aldith", calling = "Warden of Emberfall" },
  { kind = "mage", name = "Orrin the Kindler", calling = "Calls fire from a clear sky" },
  { kind = "archer", name = "Wren", calling = "Has never needed a second arrow" },
  { kind = "ogre", name = "Old Grudge", calling = "Not yet recruited", isLocked = true },
}

--- The value that fills each bar.
local FULL_BARS = { health = 350, damage = 40, reach = 5 }

local function show(parts, hero)
  parts.viewer:RemoveHero()
  parts.viewer.alwaysStand = hero.isLocked or false
  parts.viewer:AddHero(SceneObject.Instantiate(parts[hero.kind]))
  parts.viewer:SetGray(hero.isLocked or false)
  parts.name.text, parts.calling.text = hero.name, hero.calling
  for stat, full in pairs(FULL_BARS) do
    local value = Troops[hero.kind][stat]
    parts[stat].text = tostring(value)
    parts[stat .. "Bar"].anchorMax = Vector2(value / full, 1)
  end
end

function Hero.Open()
  local window = UI.OpenScene("hero", Hero.title)
  local parts, index = window.parts, 1
  local function turnPage(step)
    index = (index + step - 1) % #HEROES + 1
    show(parts, HEROES[index])
  end
  turnPage(0)
  UI.OnClick(parts.previous, function() turnPage(-1) end)
  UI.OnClick(parts.next, function() turnPage(1) end)
end

function Hero.Tour(window, tour)
  Task.Wait(0.8)
  tour.Shot("hero")
  UI.Press(window.parts.next)
  Task.Wait(0.6)
  tour.Shot("hero_skill")
  UI.Press(window.parts.next)
  UI.Press(window.parts.next)
  tour.Shot("hero_locked")
end

return Hero
