-- Puts the developer panel into the scene. A second's press in the lower left corner opens it.
local Server = require("game.server")

local GM = {}

--- The panel's "Send" button calls this.
NetMessageMgr = {}
function NetMessageMgr:SendGMCmd(command)
  Server.Send({ kind = "chat", text = command })
  GMPlugin.instance:OutputCallBackHandler("Sent: " .. command)
end

function GM.Install()
  Loader.LoadAsset("gm_panel", function(template) SceneObject.Instantiate(template):SetActive(true) end, error)
end

return GM
