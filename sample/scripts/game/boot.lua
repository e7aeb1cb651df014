-- From the splash to the main screen: hot update, then login.
local GM = require("game.gm")
local HotUpdate = require("game.hot_update")
local Login = require("game.login")
local MainScreen = require("game.main_screen")
local Sound = require("game.sound")
local Task = require("game.task")
local UI = require("game.ui")

local Boot = {}

local function update(splash)
  local function showProgress(fraction, text)
    splash.progress.anchorMax = Vector2(math.max(fraction, 0.05), 1)
    splash.status.text = text
  end
  Task.Await(function(done) HotUpdate.Run(CONFIG.contentHosts, showProgress, done) end)
  showProgress(1, "Raising the banners…")
end

function Boot.Start()
  print(("Emberfall %s, %s"):format(AppConfig.instance.version, require("game.edition")))
  if CONFIG.tourFolder then require("game.tour").Start(CONFIG.tourFolder) end

  Task.Start(function()
    local splash = SceneObject.Find("first_splash")
    update(UI.PartsOf(splash))
    GM.Install()
    Sound.Start()
    UI.OpenWindow("tap_effect")
    local scenery = UI.OpenWindow("scenery")
    local login = UI.OpenWindow("login")
    SceneObject.Destroy(splash)
    Loader.UnLoadAssetWithName("first_splash")

    local player = Login.WaitForPlayer(login)
    MainScreen.Open(player, scenery)
    login:Close()
  end)
end

return Boot
