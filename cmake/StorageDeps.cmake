# Third-party libraries of platform_storage; sets DOLLCLUB_STORAGE_LIBS.
# SQLite holds the preference store; nlohmann/json reads and writes the JSON records and service files.
if(NOT TARGET SQLite::SQLite3)
  find_package(SQLite3 REQUIRED)
endif()
if(NOT TARGET nlohmann_json::nlohmann_json)
  find_package(nlohmann_json 3.10 REQUIRED)
endif()
set(DOLLCLUB_STORAGE_LIBS SQLite::SQLite3 nlohmann_json::nlohmann_json)
