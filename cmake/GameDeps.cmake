# Third-party libraries the game code uses directly.
find_package(nlohmann_json 3 REQUIRED)
set(DOLLCLUB_GAME_LIBS nlohmann_json::nlohmann_json)
