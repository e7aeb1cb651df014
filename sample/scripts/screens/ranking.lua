-- Ten thousand lords by might, in a list that has views only for the rows on show.
local Task = require("game.task")
local UI = require("game.ui")

local Ranking = { title = "Ranking", icon = "icon_crown" }

local LORDS = 10000
local PLAYER_ID = 4217
local CONTENDERS = 12 -- The lords whose might changes with each load.
local LOAD_SECONDS = 0.8
local SCROLL_SECONDS = 0.6

local NAMES = { "Osric", "Maud", "Godwin", "Isolde", "Leofric", "Rowena", "Cedric", "Edith", "Baldwin", "Sybil", "Wulf" }
local EPITHETS = { "Bold", "Fair", "Red", "Wise", "Unbowed", "Younger", "Grim", "Swift", "Just", "Tall", "Silent",
  "Lucky", "Stern" }
local HOUSES = { "Emberfall", "Highmere", "Thornwood", "Duskvale", "Goldmarch", "Ironholt" }
local MEDALS = { Color(0.98, 0.8, 0.3, 1), Color(0.8, 0.85, 0.92, 1), Color(0.85, 0.56, 0.32, 1) }
local INK, CREAM = Color(0.29, 0.15, 0.02, 1), Color(0.96, 0.93, 0.85, 1)

local gains = {}

local function mightOf(id) return math.floor(9000000 / (id + 9)) + LORDS - id + (gains[id] or 0) end

local function houseOf(id) return (id * 5 + math.floor(id / 7) + 2) % #HOUSES + 1 end

local function nameOf(id)
  if id == PLAYER_ID then return UI.windows.main.parts.name.text end
  return ("%s the %s"):format(NAMES[id % #NAMES + 1], EPITHETS[id % #EPITHETS + 1])
end

local function withCommas(number)
  if number < 1000 then return tostring(number) end
  return ("%s,%03d"):format(withCommas(math.floor(number / 1000)), number % 1000)
end

local function renderRow(list, view, id)
  local row, rank = UI.PartsOf(view), list:GetIndex(id) + 1
  local medal = MEDALS[rank]
  row.glow.enabled = view.isSelected
  row.medal.enabled = medal ~= nil
  if medal then row.medal.color = medal end
  row.rank.text, row.rank.color = tostring(rank), medal and INK or CREAM
  row.crest.spriteName = "crest_" .. houseOf(id)
  row.name.text = nameOf(id)
  row.house.text = "House " .. HOUSES[houseOf(id)]
  row.might.text = withCommas(mightOf(id))
end

local function showCard(parts, id)
  parts.crest.spriteName = "crest_" .. houseOf(id)
  parts.name.text = nameOf(id)
  parts.detail.text = ("Rank %s of %s  ·  Might %s"):format(
    withCommas(parts.list:GetIndex(id) + 1), withCommas(LORDS), withCommas(mightOf(id)))
end

--- The list stays pulled while this waits, as it would for a server.
local function loadStandings(window)
  local parts, list = window.parts, window.parts.list
  parts.hint.text = "The heralds are counting…"
  Task.Wait(LOAD_SECONDS)
  if window.isClosed then return end
  for id = 1, CONTENDERS do
    gains[id] = (gains[id] or 0) + math.random(150000)
    list:UpdateScore(id, mightOf(id))
  end
  list:UpdateAllData()
  showCard(parts, list.selectId)
  parts.hint.text = "The standings are up to date"
  list:FinishDragTop()
  list:ScrollToTop(false, SCROLL_SECONDS)
end

function Ranking.Open()
  local window = UI.OpenPopup("ranking", Ranking.title)
  local parts, list = window.parts, window.parts.list
  parts.hint.text = "Pull down for the latest standings"
  list.onRenderFunc = function(view, id) renderRow(list, view, id) end
  list.onSelectFunc = function(id) showCard(parts, id) end
  list.dealDragTopHandler = function() Task.Start(loadStandings, window) end
  list:Init()
  for id = 1, LORDS do list:AddData(id, mightOf(id)) end
  list:InitDone()

  UI.OnClick(parts.top, function() list:ScrollToTop(false, SCROLL_SECONDS) end)
  UI.OnClick(parts.mine, function()
    list:ChildSelect(PLAYER_ID)
    list:ScrollToIndex(list:GetIndex(PLAYER_ID) - 3, SCROLL_SECONDS)
  end)
end

function Ranking.Tour(window, tour)
  local list = window.parts.list
  tour.Drag(list, Vector2(0, -600))
  Task.Wait(LOAD_SECONDS + SCROLL_SECONDS)
  list:ChildSelect(list:GetIdx(3))
  Task.Wait(0.2)
  tour.Shot("ranking")
  UI.Press(window.parts.mine)
  Task.Wait(SCROLL_SECONDS + 0.2)
  tour.Shot("ranking_mine")
end

return Ranking
