-- Health bars, rising damage numbers and the strength of the two armies.
local UI = require("game.ui")

local Hud = {}
Hud.__index = Hud

local NUMBER_SECONDS = 0.7
local NUMBER_RISE = 70

--- A fraction that leaves a bar no narrower than its own border.
local THINNEST_BAR = 0.14

local function showFraction(fill, fraction)
  fill.object:SetActive(fraction > 0)
  fill.anchorMax = Vector2(math.max(fraction, THINNEST_BAR), 1)
end

function Hud.New(parts) return setmetatable({ parts = parts, numbers = {} }, Hud) end

--- Hangs a health bar on the unit's info anchor, which follows the model by itself.
function Hud:AddUnit(unit)
  local parts = self.parts
  unit.role:InitRoleInfo(parts.camera, parts.uiCamera, parts.anchors)
  unit.bar = SceneObject.Instantiate(parts.health.object, unit.role.roleInfoPrefab)
  unit.bar.transform.anchoredPosition = Vector2(0, unit.kind.height)
  unit.bar:SetActive(true)
  UI.PartsOf(unit.bar).fill.color = unit.army.color
end

function Hud:ShowStrength(army)
  local health, full = 0, 0
  for _, unit in ipairs(army.units) do health, full = health + unit.health, full + unit.kind.health end
  showFraction(self.parts[army.name], health / full)
end

function Hud:ShowWound(unit, damage)
  showFraction(UI.PartsOf(unit.bar).fill.transform, unit.health / unit.kind.health)
  unit.bar:SetActive(unit.health > 0)
  self:ShowStrength(unit.army)

  local label = SceneObject.Instantiate(self.parts.number, self.parts.anchors)
  label.text = tostring(damage)
  label.object:SetActive(true)
  local start = unit.role.roleInfoPrefab.localPosition + Vector3(math.random(-24, 24), unit.kind.height + 20, 0)
  label.transform.localPosition = start
  self.numbers[label] = { start = start, age = 0, color = unit.army.woundColor }
  label.color = unit.army.woundColor
end

function Hud:Update(seconds)
  for label, number in pairs(self.numbers) do
    number.age = number.age + seconds / NUMBER_SECONDS
    local age, color = number.age, number.color
    label.transform.localPosition = number.start + Vector3(0, NUMBER_RISE * age * (2 - age), 0)
    label.color = Color(color.r, color.g, color.b, 1 - age ^ 4)
    if age >= 1 then
      self.numbers[label] = nil
      SceneObject.Destroy(label.object)
    end
  end
end

return Hud
