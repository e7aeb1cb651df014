-- Two armies that fight until one is gone. Each unit runs at its nearest enemy and strikes when it is in reach.
local Troops = require("battle.troops")

local Action = MapRoleActionType

local Fight = {}
Fight.__index = Fight

local MUSTER_SECONDS = 1.2
local FALL_SECONDS = 0.6
local ATTACKS_PER_SKILL = 3
local ELBOW_ROOM = 2
local ELBOW_SPEED = 2.7
local REACH_SLACK = 0.5

--- The formations: three abreast, from the front rank to the back.
local ARMIES = {
  { name = "ours", front = -5.5, facing = 1, color = Color(0.33, 0.7, 1), woundColor = Color(1, 0.5, 0.42),
    ranks = { "footman", "paladin", "footman", "footman", "footman", "footman", "archer", "mage", "archer" } },
  { name = "theirs", front = 5.5, facing = -1, color = Color(1, 0.36, 0.28), woundColor = Color(1, 0.93, 0.6),
    ranks = { "raider", "raider", "raider", "raider", "ogre", "raider", "hurler", "hurler", "hurler" } },
}

local function positionOf(unit) return unit.role.transform.position end

local function distance(a, b) return (positionOf(a) - positionOf(b)).magnitude end

local function survivors(army)
  local alive = {}
  for _, unit in ipairs(army.units) do
    if unit.health > 0 then alive[#alive + 1] = unit end
  end
  return alive
end

local function enemiesByDistance(unit)
  local enemies, distances = survivors(unit.army.enemy), {}
  for _, enemy in ipairs(enemies) do distances[enemy] = distance(unit, enemy) end
  table.sort(enemies, function(a, b) return distances[a] < distances[b] end)
  return enemies
end

function Fight:Muster(plan)
  local army = setmetatable({ units = {} }, { __index = plan })
  for cell, kindName in ipairs(plan.ranks) do
    local object = SceneObject.Instantiate(self.parts[kindName], self.parts.units)
    local role, kind = object:GetComponent(BattleRole), Troops[kindName]
    role:SetCell(cell)
    role:SetRow(kind.reach)
    role:SetPlayAudio(true)
    role:ResetDir(Vector3(0, 0, plan.facing))
    role:SetLeader3DPosition(Vector3(0, 0, plan.front), plan.facing)
    self.parts.focus:SetObj(object)

    local unit = { role = role, kind = kind, army = army, health = kind.health, attacks = 0 }
    unit.readyAt = MUSTER_SECONDS + math.random() * 0.3
    self.hud:AddUnit(unit)
    army.units[cell] = unit
    table.insert(self.units, unit)
  end
  self.hud:ShowStrength(army)
  return army
end

--- `onEnd(isWon, survivorCount, armySize)` is called once.
function Fight.New(parts, hud, onEnd)
  BattleRole.cellGap, BattleRole.speed, BattleRole.attack_distance = Vector2(2.9, 2.5), 4.5, 2.2
  local fight = setmetatable({ parts = parts, hud = hud, onEnd = onEnd, units = {}, time = 0 }, Fight)
  fight.ours, fight.theirs = fight:Muster(ARMIES[1]), fight:Muster(ARMIES[2])
  fight.ours.enemy, fight.theirs.enemy = fight.theirs, fight.ours
  parts.focus:StartTween()
  return fight
end

function Fight:Wound(unit, damage)
  -- A shot lands even when the fight has ended or its screen has closed.
  if self.isOver or unit.health == 0 or not IsAlive(unit.role) then return end
  unit.health = math.max(unit.health - damage, 0)
  self.hud:ShowWound(unit, damage)
  if unit.health == 0 then
    unit.role:PlayAnim(Action.Die)
    unit.dissolvesAt = self.time + FALL_SECONDS
    self.parts.focus:RemoveObj(unit.role.object)
  elseif unit.role.heroAnim.type == Action.Stand then
    unit.role:PlayAnim(Action.Hit)
  end
end

function Fight:Strike(unit, enemies)
  local kind = unit.kind
  unit.attacks, unit.readyAt = unit.attacks + 1, self.time + kind.pause
  local isSkill = kind.skillTargets and unit.attacks % ATTACKS_PER_SKILL == 2
  local action, targets = isSkill and Action.Skill or Action.Attack, {}
  for i = 1, math.min(isSkill and kind.skillTargets or 1, #enemies) do targets[i] = enemies[i].role end
  unit.role:PlayAnim(action)
  unit.role:PlayAtkEffect(action, targets, function(index)
    self:Wound(enemies[index + 1], kind.damage + math.random(-2, 2))
  end, 1)
end

--- Steps out of the way of those who stand too close, so that the ranks spread around their enemies.
function Fight:MakeRoom(unit, seconds)
  local position = positionOf(unit)
  for _, other in ipairs(self.units) do
    if other ~= unit and other.health > 0 then
      local away = position - positionOf(other)
      if away.magnitude < ELBOW_ROOM then position = position + away.normalized * (ELBOW_SPEED * seconds) end
    end
  end
  unit.role:Set3DPosition(position)
end

function Fight:Act(unit)
  local role, enemies = unit.role, enemiesByDistance(unit)
  local target = enemies[1]
  if not target then return end
  role:FaceTo(target.role)
  if distance(unit, target) <= unit.kind.reach * BattleRole.attack_distance + REACH_SLACK then
    return self:Strike(unit, enemies)
  end
  if role.heroAnim.type ~= Action.Run then role:PlayAnim(Action.Run) end
  role:RunTo(target.role, nil, 0)
end

function Fight:EndIfDecided()
  local ours, theirs = survivors(self.ours), survivors(self.theirs)
  if #ours > 0 and #theirs > 0 then return end
  self.isOver = true
  for _, unit in ipairs(#ours > 0 and ours or theirs) do
    unit.bar:SetActive(false)
    unit.role:ResetDir(Vector3(0.3, 0, -1))
    unit.role:PlayAnim(Action.Win)
  end
  self.onEnd(#ours > 0, #ours, #self.ours.units)
end

function Fight:Update(seconds)
  self.time = self.time + seconds
  for _, unit in ipairs(self.units) do
    if unit.dissolvesAt and self.time >= unit.dissolvesAt then
      unit.dissolvesAt = nil
      unit.role:Clear()
    elseif unit.health > 0 and not self.isOver then
      self:MakeRoom(unit, seconds)
      if self.time >= unit.readyAt then self:Act(unit) end
    end
  end
  if not self.isOver then self:EndIfDecided() end
end

--- Takes the units off the field.
function Fight:Dismiss()
  for _, unit in ipairs(self.units) do unit.role:Destroy() end
end

return Fight
