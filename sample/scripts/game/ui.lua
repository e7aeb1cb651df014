-- Windows, popups and full-screen scenes. The functions that load wait, so they belong inside a task.
local Sound = require("game.sound")
local Task = require("game.task")

local UI = {}

local handlers = {}
local closable = {}

--- The named references of a template's copy or of a list row, as the fields of a table.
function UI.PartsOf(object)
  local references = object:GetComponent(ReferGameObjects)
  return setmetatable({}, { __index = function(_, name) return references:Get(name) end })
end

--- Runs the handler as a task at each click.
function UI.OnClick(button, handler)
  for known in pairs(handlers) do
    if not IsAlive(known) then handlers[known] = nil end
  end
  handlers[button] = function() Task.Start(handler) end
  button.onClick:AddListener(handlers[button])
end

--- Does what a click on the button does; for the tour.
function UI.Press(button) handlers[button]() end

--- Owns loaded assets and copies of templates, and lets go of them together.
local Window = {}
Window.__index = Window

--- The windows that are open, by the name of their template.
UI.windows = {}

function Window:Load(name)
  local asset = Task.Await(function(done) Loader.LoadAsset(name, done, done) end)
  assert(asset, "cannot load " .. name)
  table.insert(self.assetNames, name)
  return asset
end

--- A live copy of a template, under `parent` if one is given.
function Window:Spawn(name, parent)
  local copy = SceneObject.Instantiate(self:Load(name), parent)
  table.insert(self.objects, copy)
  copy:SetActive(true)
  return copy
end

--- Runs the action when the window has closed; the last one given runs first.
function Window:OnClosed(action) table.insert(self.closedActions, 1, action) end

function Window:Close()
  if self.isClosed then return end
  self.isClosed = true
  for i = #closable, 1, -1 do
    if closable[i] == self then table.remove(closable, i) end
  end
  self.mediator:Dispose(function()
    for _, action in ipairs(self.closedActions) do action() end
    for _, object in ipairs(self.objects) do
      if IsAlive(object) then SceneObject.Destroy(object) end
    end
    for _, name in ipairs(self.assetNames) do Loader.UnLoadAssetWithName(name) end
    if UI.windows[self.name] == self then UI.windows[self.name] = nil end
  end)
end

local function newWindow(name)
  local window = setmetatable({ name = name, assetNames = {}, objects = {}, closedActions = {} }, Window)
  window.mediator = SceneObject.Instantiate(window:Load(name)):GetComponent(Mediator)
  window.parts = UI.PartsOf(window.mediator)
  Sound.AddClicks(window.mediator.object)
  return window
end

local function show(window)
  UI.windows[window.name] = window
  window.mediator:Open()
  return window
end

--- A window with a title and a close button, whose own template is loaded before anything shows.
local function openFramed(frameName, name, title)
  LuaHelper.CloseInput()
  local window = newWindow(frameName)
  local content = SceneObject.Instantiate(window:Load(name), window.parts.body)
  table.insert(window.objects, content)
  Sound.AddClicks(content)
  LuaHelper.OpenInput()

  window.parts.title.text = title
  UI.OnClick(window.parts.close, function() window:Close() end)
  table.insert(closable, window)
  window.name, window.frame, window.content, window.parts = name, window.parts, content, UI.PartsOf(content)
  content:SetActive(true)
  return show(window)
end

--- Opens a template whose root has a Mediator and a UIAutoPath.
function UI.OpenWindow(name) return show(newWindow(name)) end

--- Opens a template inside the popup frame, over the blurred screen. Its body is 780 x 1160.
function UI.OpenPopup(name, title)
  local window = openFramed("popup", name, title)
  local blur = UIAutoRoot.instance.blurEffect
  local wasBlurred = blur.enabled
  blur.enabled = true
  window:OnClosed(function() blur.enabled = wasBlurred end)
  return window
end

--- Opens a template in place of the main screen or of the present scene, under a bar that leads back.
function UI.OpenScene(name, title)
  local covered = UI.foreground
  local window = openFramed("scene_bar", name, title)
  UI.foreground = { window.mediator.object, window.content }
  for _, object in ipairs(covered) do object:SetActive(false) end
  window:OnClosed(function()
    UI.foreground = covered
    for _, object in ipairs(covered) do object:SetActive(true) end
  end)
  return window
end

--- The objects that the next scene hides.
UI.foreground = {}

LuaHelper.ListenEsc(function()
  if #closable > 0 then closable[#closable]:Close() end
end)

-- A restart may have come while a window was loading.
LuaHelper.OpenInput()

return UI
