-- The realm: drag it, pinch it (with a mouse, hold Ctrl), scout its clouds and march on its towns.
local Task = require("game.task")
local UI = require("game.ui")

local Map = { title = "World map", icon = "icon_map" }

local HOME = "Emberfall"
local TOWN_RADIUS = 130
local GLIDES_A_SECOND = 3
local ZOOM_STEP = 1.25
local DETAILS = { [LODLevel.Low] = "low", [LODLevel.Medium] = "medium", [LODLevel.High] = "high" }

--- By town. Each town has a piece of the clouds under its own name.
local scouted = { [HOME] = true, Thornwood = true }
local detail = LODLevel.High

local function placeOf(parts, town) return parts.towns:Find(town).anchoredPosition end

local function nearestTown(parts, point)
  local nearest, least = nil, math.huge
  for _, piece in ipairs(parts.clouds.items) do
    local place = placeOf(parts, piece.name)
    local distance = math.sqrt((place.x - point.x) ^ 2 + (place.y - point.y) ^ 2)
    if distance < least then nearest, least = piece.name, distance end
  end
  return nearest, least
end

local function showClouds(clouds)
  for index, piece in ipairs(clouds.items) do clouds:SetAlpha(index - 1, scouted[piece.name] and 1 or 0, false) end
  clouds:RenderMask()
end

--- A press during the glide ends it, and nothing comes of it.
local function glideTo(parts, town, onArrival)
  parts.world:SetGotoFinish(function() Task.Start(onArrival) end)
  parts.world:Goto(placeOf(parts, town), GLIDES_A_SECOND)
end

local function tap(parts, point)
  local town, distance = nearestTown(parts, point)
  if not scouted[town] then
    glideTo(parts, town, function()
      scouted[town] = true
      showClouds(parts.clouds)
    end)
  elseif distance < TOWN_RADIUS then
    glideTo(parts, town, require("screens.battle").Open)
  end
end

--- Keeps the middle of the screen where it is, as far as the map's edges allow.
local function zoom(world, factor)
  local map, view, range = world.transform, world.canvas.transform.rect, world.scaleRange
  local filling = math.max(view.width / map.rect.width, view.height / map.rect.height)
  local scale = math.max(math.min(world.currentScale * factor, range.y), range.x, filling)
  local growth, place = scale / world.currentScale, map.anchoredPosition
  local x, y = view.width / 2, view.height / 2
  world.currentScale, map.localScale = scale, Vector3(scale, scale, scale)
  world:SafeSetMapPos(Vector2(x + (place.x - x) * growth, y + (place.y - y) * growth))
end

local function setDetail(parts, level)
  detail = level
  LODCtrl.SetLODLevel(level)
  parts.detail.text = "Detail: " .. DETAILS[level]
end

function Map.Open()
  local parts = UI.OpenScene("map", Map.title).parts
  showClouds(parts.clouds)
  setDetail(parts, detail)
  parts.world:SafeSetMapPos(Vector2(-260, -100))
  parts.world.onClickEvent = function(point) tap(parts, point) end
  UI.OnClick(parts.zoomIn, function() zoom(parts.world, ZOOM_STEP) end)
  UI.OnClick(parts.zoomOut, function() zoom(parts.world, 1 / ZOOM_STEP) end)
  UI.OnClick(parts.detail, function() setDetail(parts, DETAILS[detail + 1] and detail + 1 or LODLevel.Low) end)
end

function Map.Tour(window, tour)
  local parts = window.parts
  tour.Shot("map_home")
  tour.Drag(parts.world, Vector2(-300, -200))
  Task.Wait(0.5)
  for _, town in ipairs({ "Saltholm", "Goldmarch" }) do
    tap(parts, placeOf(parts, town))
    Task.Until(function() return scouted[town] end)
  end
  for _ = 1, 2 do UI.Press(parts.zoomOut) end
  parts.world:MoveTo(Vector2(300, 0))
  tour.Shot("map")
  UI.Press(parts.detail)
  tour.Shot("map_low_detail")
  setDetail(parts, LODLevel.High)

  tap(parts, placeOf(parts, "Goldmarch"))
  UI.Press(tour.WaitFor("battle").frame.close)
  Task.Until(function() return not UI.windows.battle end)
end

return Map
