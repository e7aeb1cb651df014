-- The connection to the game server. A message is a table with a `kind`:
--
--   { kind = "login", name }  is answered by  { kind = "welcome", name, level, resources = { gold, food, wood, gems } }
--   { kind = "chat", text }   is answered by  { kind = "chat", from, text }
local Server = {}

local TABLE_MESSAGE = 1

local handlers = {}

local function receive(packet)
  if packet:ReadInt() ~= TABLE_MESSAGE then return end
  local values = packet:ReadTable()
  local message = values and values[1]
  local handler = type(message) == "table" and handlers[message.kind]
  if handler then handler(message) end
end

-- Calls `onReady()` once messages can be sent, and `onFailed()` when the server cannot be reached or is lost.
function Server.Connect(host, port, onReady, onFailed)
  local net = KeshNet.instance
  net.onReceivePacketEvent = receive
  net.onNetEvent = function(event)
    if event == NetEventType.CONNECT then
      if onReady then onReady() end
    elseif onFailed then
      onFailed()
    end
  end
  net:Connect(host, port, false)
end

-- Without a connection, the message is dropped.
function Server.Send(message)
  local packet = LuaPacket(TABLE_MESSAGE)
  packet:WriteTable(message)
  packet:Finish()
  KeshNet.instance:Send(packet)
end

-- Makes `handler(message)` the one receiver of a kind; nil removes it.
function Server.On(kind, handler)
  handlers[kind] = handler
end

return Server
