-- The player's purse, and three tabs of tiles that lead to the screens.
local UI = require("game.ui")

local MainScreen = {}

local TILE_SPACING = 294

--- The modules in screens/, by tab.
MainScreen.TABS = {
  { "map", "battle", "hero" },
  { "ranking", "chat", "fair" },
  { "gallery", "settings" },
}

--- The tiles' buttons, by screen.
MainScreen.buttons = {}

local function addTile(parts, name, x)
  local screen = require("screens." .. name)
  local tile = SceneObject.Instantiate(parts.tile, parts.shelf)
  local tileParts = UI.PartsOf(tile)
  tile.transform.anchoredPosition = Vector2(x, 0)
  tileParts.icon.spriteName = screen.icon
  tileParts.button.text = screen.title
  UI.OnClick(tileParts.button, screen.Open)
  MainScreen.buttons[name] = tileParts.button
  return tile.object
end

function MainScreen.Open(player, scenery)
  local window = UI.OpenWindow("main")
  local parts = window.parts
  parts.name.text = player.name
  parts.level.text = "Level " .. player.level
  for _, resource in ipairs({ "gold", "food", "gems" }) do parts[resource].text = tostring(player.resources[resource]) end

  local tabOfTile = {}
  for tab, names in ipairs(MainScreen.TABS) do
    for place, name in ipairs(names) do
      tabOfTile[addTile(parts, name, (place - (#names + 1) / 2) * TILE_SPACING)] = tab
    end
  end
  parts.tabs.onTabBtn = function(chosen)
    for tile, tab in pairs(tabOfTile) do tile:SetActive(tab == chosen) end
  end
  parts.tabs.curIdx = 1

  UI.foreground = { window.mediator.object, scenery.mediator.object }
  print(("main screen: %s, level %d"):format(player.name, player.level))
end

return MainScreen
