-- Tasks are coroutines that wait for callbacks, so that a sequence of steps reads from top to bottom.
local Task = {}

local polls = {}

--- When set, hears the error of each task that fails, traceback and all, before it goes on to the caller.
Task.onError = nil

local function resume(task, ...)
  local ok, message = coroutine.resume(task, ...)
  if ok then return end
  local report = debug.traceback(task, message)
  if Task.onError then Task.onError(report) end
  error(report, 0)
end

function Task.Start(work, ...) resume(coroutine.create(work), ...) end

--- Whether a waiting task's condition holds; its error is a failure of the task.
local function holds(condition)
  local ok, result = xpcall(condition, debug.traceback)
  if ok then return result end
  if Task.onError then Task.onError(result) end
  error(result, 0)
end

--- Calls `begin(done)`, waits until `done` is called, and gives the arguments of that call.
function Task.Await(begin)
  local task, results, isWaiting = coroutine.running()
  begin(function(...)
    if results then return end
    results = { ... }
    if isWaiting then resume(task) end
  end)
  isWaiting = not results
  if isWaiting then coroutine.yield() end
  return unpack(results)
end

--- Waits for the first later frame in which the condition holds.
function Task.Until(condition)
  Task.Await(function(done) polls[#polls + 1] = { condition = condition, done = done } end)
end

function Task.Wait(seconds)
  local due = Time.time + seconds
  Task.Until(function() return Time.time >= due end)
end

LuaHelper.ListenUpdate(function()
  for _ = 1, #polls do
    local poll = table.remove(polls, 1)
    if holds(poll.condition) then poll.done() else polls[#polls + 1] = poll end
  end
end)

return Task
