-- An update that a kill cut short is put in place first, which restarts the game.
if require("game.hot_update").FinishInterruptedInstall() then return end

require("game.boot").Start()
