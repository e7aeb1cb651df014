-- Brings the game's content up to the version that a content server offers.
--
-- The hot-update folder is never written file by file, because a kill would leave it half old and half new,
-- this module and the launcher included. Its successor is put together beside it, and the two change places by
-- renames. So every launch finds whole content: the old, the new, or, between the two renames, the packaged,
-- whose launcher finishes the job.
local HotUpdate = {}

local installed = AssetBundlePathDefine.deCompressPath
local downloads = AssetBundlePathDefine.downloadTmpPath
local staging = installed .. "_staging" -- Being put together.
local ready = installed .. "_ready" -- Whole and verified.
local retired = installed .. "_retired"

local MANIFEST = QuarnALG.EncodeHexString(AppConfig.configAssetName) .. ".ab"

-- A larger file may not arrive within the time that HTTPLoader gives a host.
local LARGE_FILE_BYTES = 1024 * 1024

local function removeFolder(folder)
  if not LuaHelper.DirectoryExists(folder) then return end
  LuaHelper.CheckDirectory(folder, true)
  os.remove(folder)
end

-- Puts the ready folder in the place of the installed one, or else leaves that as it was.
local function swapIn()
  if LuaHelper.DirectoryExists(installed) then
    removeFolder(retired)
    os.rename(installed, retired)
  end
  if os.rename(ready, installed) then return true end
  os.rename(retired, installed)
  -- Renamed first, so that a kill cannot leave half of it looking ready.
  removeFolder(staging)
  os.rename(ready, staging)
  return false
end

local function install()
  return LuaHelper.CheckDirectory(staging, true)
    and (not LuaHelper.DirectoryExists(installed) or LuaHelper.CopyDirectory(installed, staging))
    and LuaHelper.CopyDirectory(downloads, staging)
    and os.rename(staging, ready)
    and swapIn()
end

-- The start-up throws away content that is older than the package or of another line, so we never fetch any.
local function isAnUpdate(offered, changes)
  local head, tail = AppConfig.instance.version:match("^(.*)%.(%d+)$")
  local newHead, newTail = offered.version:match("^(.*)%.(%d+)$")
  if not head or head ~= newHead then return false end
  return tonumber(newTail) > tonumber(tail) or (newTail == tail and #changes.files > 1)
end

local function fileUrl(path)
  return "file://" .. path:gsub("[^%w/]", function(c) return ("%%%02X"):format(c:byte()) end)
end

-- Calls back with what the server's manifest changes, or with nil when it is no update or cannot be had. We
-- compare the very file that will be installed, in case the server moves on to another version meanwhile.
local function fetchChanges(hosts, onAnswer)
  local path = LuaHelper.PathCombine(downloads, MANIFEST)
  local function unavailable() onAnswer(nil) end
  local function compare(bundle)
    local offered = bundle and bundle:LoadAsset(AppConfig.configAssetName, AppConfig)
    local changes = offered and AppConfig.instance:Compare(offered)
    local isWanted = offered and isAnUpdate(offered, changes)
    if bundle then bundle:Unload(true) end
    onAnswer(isWanted and changes or nil)
  end
  HTTPLoader.DownloadTo(hosts, MANIFEST, path, function()
    HTTPLoader.LoadAssetBundle({ fileUrl(path) }, nil, compare, unavailable)
  end, unavailable)
end

local function downloadLarge(hosts, name, path, onFraction, onSuccess, onFailure)
  if #hosts == 0 then return onFailure() end
  local loader = SceneObject("download"):AddComponent(HTTPBreakPointLoader)
  local function tryNextHost()
    SceneObject.Destroy(loader.object)
    downloadLarge({ unpack(hosts, 2) }, name, path, onFraction, onSuccess, onFailure)
  end
  loader.url = hosts[1]:gsub("/$", "") .. "/" .. name
  loader.to = path
  loader.progress = onFraction
  loader.err = tryNextHost
  loader.suc = function()
    SceneObject.Destroy(loader.object)
    onSuccess()
  end
  loader:Init()
  if loader.totalSize < 0 then return tryNextHost() end
  loader:BeginLoad()
end

local function downloadAll(hosts, changes, onProgress, onSuccess, onFailure)
  local files, sizes = changes.files, changes.sizes
  -- The last file is the manifest, which we have.
  local count, total = #files - 1, math.max(changes.total - sizes[#sizes], 1)

  local function download(index, bytesBefore)
    if index > count then return onSuccess() end
    local name, size = files[index], sizes[index]
    -- The name comes from the server, and must not lead out of the folder.
    if not name:match("^%x+%.%a+$") then return onFailure(name) end

    local function report(fraction)
      onProgress((bytesBefore + fraction * size) / total, ("Downloading %d of %d"):format(index, count))
    end
    local function succeeded() download(index + 1, bytesBefore + size) end
    local function failed() onFailure(name) end
    local path = LuaHelper.PathCombine(downloads, name)
    report(0)
    if size > LARGE_FILE_BYTES then
      downloadLarge(hosts, name, path, report, succeeded, failed)
    else
      HTTPLoader.DownloadTo(hosts, name, path, succeeded, failed)
    end
  end
  download(1, 0)
end

--- The launcher's first call. True when it has installed an update that a kill cut short: the game is about to
--- restart, and the launcher should return.
function HotUpdate.FinishInterruptedInstall()
  if LuaHelper.DirectoryExists(ready) and swapIn() then
    LuaHelper.ReStart()
    return true
  end
  for _, leftover in ipairs({ staging, retired, downloads }) do removeFolder(leftover) end
  return false
end

--- Installs the update that one of `hosts` offers, and restarts. Otherwise the game goes on with the content
--- that it has, through `onDone(failure)`; the failure is nil when there is no update or no server.
--- `onProgress(fraction, text)` is told how far it has come.
function HotUpdate.Run(hosts, onProgress, onDone)
  local function giveUp(failure)
    removeFolder(downloads)
    onDone(failure)
  end
  local function verifyAndInstall()
    onProgress(1, "Installing")
    if not AppConfig.VerifyAssets(downloads) then return giveUp("the download is damaged") end
    if not install() then return giveUp("the update cannot be installed") end
    LuaHelper.ReStart()
  end

  if not AppConfig.instance or not LuaHelper.CheckDirectory(downloads, true) then return onDone() end
  onProgress(0, "Looking for updates")
  fetchChanges(hosts, function(changes)
    if not changes then return giveUp() end
    downloadAll(hosts, changes, onProgress, verifyAndInstall, function(name) giveUp("cannot download " .. name) end)
  end)
end

return HotUpdate
