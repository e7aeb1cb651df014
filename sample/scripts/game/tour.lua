-- Plays the game from the splash through every screen, saving screenshots, and quits.
local MainScreen = require("game.main_screen")
local Task = require("game.task")
local UI = require("game.ui")

local Tour = {}

local SETTLE_SECONDS = 0.4
local DRAG_FRAMES = 15
local PATIENCE_SECONDS = 240

local folder
local at = "splash"  -- the step, or the screen, that the tour is at

--- Saves the next frame as NAME.png; with an empty folder name, only says where the tour is.
function Tour.Shot(name)
  print("tour: " .. name)
  if folder ~= "" then App.SaveScreenshot(("%s/%s.png"):format(folder, name)) end
  Task.Wait(0)
end

--- Waits until a window of that template is open and has come to rest.
function Tour.WaitFor(name)
  Task.Until(function() return UI.windows[name] end)
  Task.Wait(SETTLE_SECONDS)
  return UI.windows[name]
end

--- Drags a list or a map by an offset in screen pixels, and lets go.
function Tour.Drag(target, offset)
  local pointer = PointerEventData()
  target:OnBeginDrag(pointer)
  for frame = 1, DRAG_FRAMES do
    Task.Wait(0)
    pointer.position = Vector2(offset.x * frame / DRAG_FRAMES, offset.y * frame / DRAG_FRAMES)
    target:OnDrag(pointer)
  end
  target:OnEndDrag(pointer)
end

local function visit(name)
  at = name
  UI.Press(MainScreen.buttons[name])
  local window = Tour.WaitFor(name)
  require("screens." .. name).Tour(window, Tour)
  UI.Press(window.frame.close)
  Task.Until(function() return not UI.windows[name] end)
end

--- The screen that QUARN_TOUR_ONLY names, if it is set; when it is empty, the tour visits no screen.
local function onlyScreen()
  local only = os.getenv("QUARN_TOUR_ONLY")
  if not only or only == "" then return only end
  local known = {}
  for _, names in ipairs(MainScreen.TABS) do
    for _, name in ipairs(names) do
      if name == only then return only end
      known[#known + 1] = name
    end
  end
  App.Quit(1)
  error(("QUARN_TOUR_ONLY names no screen \"%s\"; the screens are %s"):format(only, table.concat(known, ", ")), 0)
end

--- Ends the tour with a failure.
local function fail(why)
  print(("tour: %s %s"):format(why, at))
  App.Quit(1)
end

function Tour.Start(screenshotFolder)
  folder = screenshotFolder
  local only = onlyScreen()
  -- A tour that is stuck fails instead of waiting for ever, and one with an error at once.
  local deadline = os.time() + PATIENCE_SECONDS
  LuaHelper.ListenUpdate(function()
    if os.time() > deadline then fail("stuck at") end
  end)
  Task.onError = function()
    Task.onError = nil
    fail("failed at")
  end

  Task.Start(function()
    Task.Wait(0)
    Tour.Shot("splash")
    at = "login"
    local login = Tour.WaitFor("login")
    Tour.Shot("login")
    UI.Press(login.parts.enter)
    at = "main"
    local main = Tour.WaitFor("main")
    Tour.Shot("main")

    for tab, names in ipairs(MainScreen.TABS) do
      main.parts.tabs.curIdx = tab
      for _, name in ipairs(names) do
        if not only or only == name then visit(name) end
      end
    end
    print("tour: complete")
    App.Quit(0)
  end)
end

return Tour
