-- The alliance's chat: bubbles that size themselves, emoji as pictures, a link, a typewriter and bitmap digits.
local Server = require("game.server")
local Task = require("game.task")
local UI = require("game.ui")

local Chat = { title = "Chat", icon = "icon_chat" }

local NEWS = "<color=#f2c24f>The herald:</color> raiders are at the northern pass. We ride at dusk!"
local EMOJI = { "😀", "😎", "😡", "❤", "🔥", "🌇" } -- In the order of the template's buttons.
local TAG = "≙"
local EMOJI_OFFSET = -4

local MAX_TEXT_WIDTH, MIN_TEXT_HEIGHT = 500, 36
local PADDING = Vector2(44, 28)
local SENDER_HEIGHT = 34
local SCROLL_SECONDS = 0.2
local OWN_CREST = "crest_1"
local OWN_COLOR, OTHERS_COLOR = Color(0.18, 0.42, 0.36, 1), Color(0.19, 0.24, 0.41, 1)

local EARLIER = {
  { from = "Sir Osric", crest = "crest_2", text = "They burnt my granary again 😡🔥" },
  { from = "Wen of the Reeds", crest = "crest_4", text = "北境告急，速来支援！" },
  { from = "Dame Isolde", crest = "crest_5",
    text = "Two hundred archers are on the road. Hold the gate until sunset 🌇 and leave some for us 😎" },
}

local isDrawn = {}
for _, emoji in ipairs(EMOJI) do isDrawn[EmojiDecoder.instance:EncodeEmoji(emoji)] = true end

--- What a player wrote, as rich text. The codec knows far more emoji than the sample has pictures for.
local function toRichText(text)
  local encoded = EmojiDecoder.instance:EncodeEmoji((text:gsub(TAG, "=")))
  return (encoded:gsub(TAG .. "(%x+)" .. TAG, function(name)
    return isDrawn[TAG .. name .. TAG] and TAG .. name .. "," .. EMOJI_OFFSET .. TAG or "*"
  end))
end

--- Moves a part of a row to the left or the right edge, keeping its distance from the edge.
local function alignTo(part, isRight)
  local rect, corner = part.transform, Vector2(isRight and 1 or 0, 1)
  local place = rect.anchoredPosition
  rect.anchorMin, rect.anchorMax, rect.pivot = corner, corner, corner
  rect.anchoredPosition = Vector2(math.abs(place.x) * (isRight and -1 or 1), place.y)
end

local function renderRow(view, line)
  local row = UI.PartsOf(view)
  for _, part in ipairs({ row.crest, row.sender, row.bubble }) do alignTo(part, line.isOwn) end
  row.crest.spriteName = line.crest
  row.sender.text = line.from
  row.sender.alignment = line.isOwn and TextAnchor.MiddleRight or TextAnchor.MiddleLeft
  row.bubble.color = line.isOwn and OWN_COLOR or OTHERS_COLOR
  row.bubble.transform.sizeDelta = line.size
  row.message.richText = line.richText
end

local function addLine(window, message, crest)
  local richText = toRichText(message.text)
  local size = window.parts.ruler:GetTextSize(richText, MAX_TEXT_WIDTH, MIN_TEXT_HEIGHT) + PADDING
  table.insert(window.lines,
    { from = message.from, crest = crest, isOwn = crest == OWN_CREST, richText = richText, size = size })
  window.parts.list:AddData(#window.lines, #window.lines, SENDER_HEIGHT + size.y)
end

local function receive(window, message)
  addLine(window, message, OWN_CREST)
  window.parts.list:ScrollToBottom(false, SCROLL_SECONDS)
end

local function send(window, text)
  if not text:find("%S") then return end
  if CONFIG.serverPort then
    Server.Send({ kind = "chat", text = text })
  else
    receive(window, { from = "You", text = text })
  end
end

local function setUpComposer(window)
  local parts = window.parts
  for i, emoji in ipairs(EMOJI) do
    UI.OnClick(parts.emoji:GetChild(i - 1).object:GetComponent(TButton), function()
      parts.input.text = parts.input.text .. emoji
    end)
  end
  UI.OnClick(parts.send, function()
    send(window, parts.input.text)
    parts.input.text = ""
  end)
end

function Chat.Open()
  local window = UI.OpenPopup("chat", Chat.title)
  local parts = window.parts

  window.lines = {}
  parts.list.onRenderFunc = function(view, id) renderRow(view, window.lines[id]) end
  parts.list:Init()
  for _, message in ipairs(EARLIER) do addLine(window, message, message.crest) end
  parts.list:InitDone()

  Server.On("chat", function(message) receive(window, message) end)
  window:OnClosed(function() Server.On("chat", nil) end)
  setUpComposer(window)

  parts.news:SetFullText(NEWS)
  parts.link.OnClick = function()
    parts.banners.text = tostring(tonumber(parts.banners.text) + 1)
    send(window, "My banner joins the rally 🔥")
  end
end

function Chat.Tour(window, tour)
  local parts = window.parts
  parts.input.text = "Hold fast. Wheat is on its way ❤"
  UI.Press(parts.send)

  -- Popups lie on an overlay canvas, whose world is the screen.
  local area = parts.link.entries[1].Rects[1]
  local middle = parts.link.transform:TransformPoint(Vector3(area.x + area.width / 2, area.y + area.height / 2, 0))
  local click = PointerEventData()
  click.position = Vector2(middle.x, middle.y)
  parts.link:OnPointerClick(click)

  Task.Until(function() return #window.lines == #EARLIER + 2 and not parts.news.isActive end)
  parts.input.text = "See you at the pass "
  UI.Press(parts.emoji:GetChild(0).object:GetComponent(TButton))
  Task.Wait(2 * SCROLL_SECONDS)
  tour.Shot("chat")
end

return Chat
