-- The harvest fair: each spin of the reel wins renown, and a piece of a tapestry.
local Task = require("game.task")
local UI = require("game.ui")

local Fair = { title = "Harvest fair", icon = "icon_gift" }

local RENOWN_A_LEVEL = 200
local STARS = 5
local PIECES = 6
local PRIZES = { 100, 140, 220, 260 }
local SPIN_SECONDS = 0.8
local SPOTLIGHT_RADIUS = 160

local tapestries = {
  { title = "Market day", pieces = 3 },
  { title = "The last light", pieces = 1 },
  { title = "Night of fires", pieces = 0 },
}
local renown = 330

local function levelOf(amount) return math.floor(amount / RENOWN_A_LEVEL) + 1 end

local function showLevel(parts, level)
  parts.level.text = "Renown, level " .. level
  parts.stars:SetStarCount(STARS, level)
end

local function gainRenown(parts, amount)
  local shown = levelOf(renown)
  renown = renown + amount
  parts.bar:LevelUpAnim(renown % RENOWN_A_LEVEL, 0, RENOWN_A_LEVEL, levelOf(renown) - shown, function()
    shown = shown + 1
    showLevel(parts, shown)
  end)
end

local function showTapestry(parts, page)
  local puzzle, tapestry = parts.puzzle, tapestries[page]
  parts.caption.text = tapestry.title
  puzzle.o_image.sprite = parts["picture" .. page].sprite
  puzzle:Fill()
  for piece = 1, PIECES do puzzle.transform:Find("piece_" .. piece).object:SetActive(piece <= tapestry.pieces) end
end

local function winPiece(parts)
  for page, tapestry in ipairs(tapestries) do
    if tapestry.pieces < PIECES then
      tapestry.pieces = tapestry.pieces + 1
      parts.pages.currentPage = page
      return
    end
  end
end

--- The reel always stops at the same cell, so the prize is written into that one.
local function spin(window)
  local parts, prize = window.parts, PRIZES[math.random(#PRIZES)]
  if not parts.spin.interactable then return end
  parts.spin.interactable = false
  parts.reel:Init(function()
    parts.spin.interactable = true
    gainRenown(parts, prize)
    winPiece(parts)
  end)
  if parts.pace.isSelected then parts.reel:StartAnim() else parts.reel:StartAnimFast() end
  Task.Wait(SPIN_SECONDS / 2)
  if window.isClosed then return end
  parts.prize.text = tostring(prize)
  Task.Wait(SPIN_SECONDS / 2)
  if not window.isClosed then parts.reel:Slow() end
end

local function pointAtSpin(window)
  local spotlight = window.parts.spotlight
  spotlight:Show(spotlight.maskBtn.transform.position, SPOTLIGHT_RADIUS, function() Task.Start(spin, window) end)
  spotlight:OnPointerClick(nil)
end

function Fair.Open()
  local window = UI.OpenPopup("fair", Fair.title)
  local parts = window.parts
  showLevel(parts, levelOf(renown))
  parts.bar:LevelUpDir(renown % RENOWN_A_LEVEL, 0, RENOWN_A_LEVEL, nil)
  parts.pace:setSelected(true)
  parts.pages.onPageSwitch = function(page) showTapestry(parts, page) end
  parts.pages.totalPage = #tapestries
  UI.OnClick(parts.spin, function() spin(window) end)
  UI.OnClick(parts.help, function() pointAtSpin(window) end)
end

function Fair.Tour(window, tour)
  local parts = window.parts
  parts.pages.currentPage = 2
  UI.Press(parts.help)
  Task.Wait(0.7)
  tour.Shot("fair_spotlight")
  parts.spotlight.object:SetActive(false)

  parts.pace:setSelected(false)
  UI.Press(parts.spin)
  Task.Wait(SPIN_SECONDS + 0.2)
  -- The reel slows by the wall clock, which the tour does not wait for.
  parts.reel:Stop()
  parts.reel:Init(nil)
  Task.Wait(1)
  tour.Shot("fair")
end

return Fair
