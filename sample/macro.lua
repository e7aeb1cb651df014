-- What differs between deployments. ./run starts a dev server and names its ports in the environment; without
-- them the game plays on its own.
local contentPort = os.getenv("QUARN_CONTENT_PORT")

CONFIG = {
  serverHost = "127.0.0.1",
  serverPort = tonumber(os.getenv("QUARN_GAME_PORT") or ""),
  contentHosts = { contentPort and "http://127.0.0.1:" .. contentPort },

  -- When set, the game plays itself and saves its screenshots in this folder.
  tourFolder = os.getenv("QUARN_TOUR"),
}
