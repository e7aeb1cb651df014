-- Signs in with the publisher's SDK, then with the game server.
local Server = require("game.server")
local Task = require("game.task")
local UI = require("game.ui")

local Login = {}

local PLAYER_NAME = "Lady Aldith"
local OFFLINE_PLAYER = { name = PLAYER_NAME, level = 1, resources = { gold = 500, food = 300, gems = 10 } }

--- The player, or nil and the reason.
local function signIn()
  local isSignedIn = Task.Await(function(done)
    NativeExtension.TryCall("Login", { function() done(true) end, function() done(false) end })
  end)
  if not isSignedIn then return nil, "The sign-in has failed." end
  if not CONFIG.serverPort then return OFFLINE_PLAYER end

  return Task.Await(function(done)
    Server.On("welcome", done)
    Server.Connect(CONFIG.serverHost, CONFIG.serverPort,
      function() Server.Send({ kind = "login", name = PLAYER_NAME }) end,
      function() done(nil, "The server cannot be reached.") end)
  end)
end

--- Lets the player try until a login succeeds.
function Login.WaitForPlayer(window)
  local parts = window.parts
  return Task.Await(function(done)
    UI.OnClick(parts.enter, function()
      parts.enter.interactable = false
      parts.status.text = "Signing in…"
      local player, reason = signIn()
      if player then return done(player) end
      parts.enter.interactable = true
      parts.status.text = reason
    end)
  end)
end

return Login
