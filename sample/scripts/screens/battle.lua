-- A battle that plays itself to its end. The rules are in battle/fight.lua.
local Fight = require("battle.fight")
local Hud = require("battle.hud")
local Sound = require("game.sound")
local Task = require("game.task")
local UI = require("game.ui")

local Battle = { title = "Battle", icon = "icon_swords" }

--- How far the camera moves up the field, so that the winners stand below the banner.
local BANNER_ROOM = Vector3(0, 0, 4.5)

local function showBanner(parts, isWon, survivors, armySize)
  parts.verdict.text = isWon and "VICTORY" or "DEFEAT"
  parts.report.text = isWon and ("%d of %d return with honour"):format(survivors, armySize) or "The horde holds the pass"
  parts.banner:SetActive(true)
  parts.focus.offset = parts.focus.offset + BANNER_ROOM
  if isWon then AudioManager.instance:PlayEffect("sd_fanfare", 1, 1) end
end

function Battle.Open()
  local window = UI.OpenScene("battle", "Ashfang Pass")
  local parts = window.parts
  Sound.PlayMusicIn(window, "music_battle")

  local hud, framing = Hud.New(parts), parts.focus.offset
  local function begin()
    if window.fight then window.fight:Dismiss() end
    parts.banner:SetActive(false)
    parts.focus.offset = framing
    window.fight = Fight.New(parts, hud, function(...) showBanner(parts, ...) end)
  end
  begin()
  UI.OnClick(parts.again, begin)
  parts.manager:AddUpdateAction(function(seconds)
    window.fight:Update(seconds)
    hud:Update(seconds)
  end)
end

function Battle.Tour(window, tour)
  Task.Wait(0.6)
  tour.Shot("battle_formations")
  Task.Wait(4.1)
  tour.Shot("battle")
  Task.Until(function() return window.fight.isOver end)
  Task.Wait(1)
  tour.Shot("battle_end")
end

return Battle
