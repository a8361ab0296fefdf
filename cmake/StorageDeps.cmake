# Third-party libraries of platform_storage; sets DOLLCLUB_STORAGE_LIBS.
# SQLite holds the preference store; nlohmann/json reads and writes the JSON records and service files.
find_package(SQLite3 REQUIRED)
find_package(nlohmann_json 3.10 REQUIRED)
set(DOLLCLUB_STORAGE_LIBS SQLite::SQLite3 nlohmann_json::nlohmann_json)
