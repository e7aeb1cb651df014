-- What the UI can draw: kinds of images, clip masks, and text on both paths.
local Task = require("game.task")
local UI = require("game.ui")

local Gallery = { title = "Gallery", icon = "icon_picture" }

local PARADE_LENGTH = 6 * 110 -- After six crests the row repeats.
local SCORE = 12500
local COUNT_SECONDS = 1

local function animate(parts, seconds)
  local swing = math.sin(seconds * 1.5)
  parts.sliced.sizeDelta = Vector2(135 + 35 * swing, 84)
  parts.filled.fillAmount = seconds / 2 % 1
  parts.parade.anchoredPosition = Vector2(-(seconds * 60 % PARADE_LENGTH), 0)
  parts.inner.anchoredPosition = Vector2(100 * swing, 0)
end

function Gallery.Open()
  local window = UI.OpenPopup("gallery", Gallery.title)
  window.parts.gray:ChangeGray(1)
  window.parts.score:TweenIntWithFormat("+{0:N0}", 0, SCORE, COUNT_SECONDS)

  local start = Time.time
  while not window.isClosed do
    animate(window.parts, Time.time - start)
    Task.Wait(0)
  end
end

function Gallery.Tour(window, tour)
  Task.Until(function() return window.parts.score.text == "+12,500" end)
  tour.Shot("gallery")
end

return Gallery
