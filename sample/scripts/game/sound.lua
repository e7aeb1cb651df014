-- The game's music and sounds. They stay loaded, so that a tune can fade out after its screen has closed.
local Task = require("game.task")

local Sound = {}

local MAIN_MUSIC = "music_keep"

--- Registers the clips and starts the main music; inside a task.
function Sound.Start()
  local clips = Task.Await(function(done) Loader.LoadAsset("sounds", done, done) end)
  AudioManager.instance:AddClips(clips)
  AudioManager.instance:PlayMusic(MAIN_MUSIC)
end

--- Cross-fades to other music, and back when the window closes.
function Sound.PlayMusicIn(window, name)
  AudioManager.instance:PlayMusic(name)
  window:OnClosed(function() AudioManager.instance:PlayMusic(MAIN_MUSIC) end)
end

--- Makes every button on or below the object click.
function Sound.AddClicks(object)
  for _, button in ipairs(object:GetComponentsInChildren(TButton, true)) do
    if not button.object:GetComponent(PlaySound) then button.object:AddComponent(PlaySound) end
  end
end

return Sound
