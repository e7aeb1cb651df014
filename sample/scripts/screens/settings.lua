-- Volumes, the player's name and the pace of the game: one of each kind of control.
local Task = require("game.task")
local UI = require("game.ui")

local Settings = { title = "Settings", icon = "icon_gear" }

--- The time scales of the dropdown's options.
local PACES = { [0] = 1, 1.5, 2 }

local pace = 0

local function bindSound(window)
  local parts, audio = window.parts, AudioManager.instance
  audio:AddClips(window.content)

  -- The volumes read as they sound, so they are taken with the silence lifted.
  local rate = audio.rateVolume
  audio.rateVolume = 1
  parts.music.value, parts.effects.value = audio.soundVolume, audio.effectVolume
  audio.rateVolume = rate
  parts.mute.isOn = rate == 0

  parts.music.onValueChanged:AddListener(function(volume) audio.soundVolume = volume end)
  parts.effects.onValueChanged:AddListener(function(volume)
    audio.effectVolume = volume
    audio:PlayEffectStopPrev("chime", 1, 1)
  end)
  parts.mute.onValueChanged:AddListener(function(isMuted) audio.rateVolume = isMuted and 0 or 1 end)
end

local function bindGame(parts)
  local shownName = UI.windows.main.parts.name
  parts.name.text = shownName.text
  parts.name.onEndEdit:AddListener(function(name)
    if name:find("%S") then shownName.text = name else parts.name.text = shownName.text end
  end)

  parts.speed.value = pace
  parts.speed.onValueChanged:AddListener(function(option) pace, Time.timeScale = option, PACES[option] end)
end

function Settings.Open()
  local window = UI.OpenPopup("settings", Settings.title)
  local parts = window.parts
  bindSound(window)
  bindGame(parts)
  UI.OnClick(parts.defaults, function()
    parts.music.value, parts.effects.value, parts.mute.isOn, parts.speed.value = 1, 1, false, 0
  end)
end

function Settings.Tour(window, tour)
  local parts = window.parts
  parts.music.value, parts.effects.value, parts.mute.isOn, parts.speed.value = 0.7, 0.4, true, 1
  parts.name:ActivateInputField()
  parts.speed:Show()
  Task.Wait(0)
  tour.Shot("settings")
  parts.speed:Hide()
  parts.name:DeactivateInputField()
  UI.Press(parts.defaults)

  local panel = GMPlugin.instance
  panel:Show()
  panel.input.text = 'Say("Treasury: " .. 12 * 400)'
  panel:Btn_DoLua()
  tour.Shot("gm_panel")
  panel:Hide()
end

return Settings
