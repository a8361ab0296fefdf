# Third-party libraries the game code uses directly.
if(NOT TARGET nlohmann_json::nlohmann_json)
  find_package(nlohmann_json 3 REQUIRED)
endif()
set(DOLLCLUB_GAME_LIBS nlohmann_json::nlohmann_json)
