# Third-party libraries, all from Debian packages (scripts/setup installs them).
find_package(SDL2 2.26 REQUIRED CONFIG)
find_package(SDL2_ttf 2.20 REQUIRED CONFIG)
find_package(SDL2_image REQUIRED CONFIG) # no version: Debian's version file is broken
find_package(SDL2_mixer 2.6 REQUIRED CONFIG)
find_package(nlohmann_json 3.11 REQUIRED CONFIG)
find_package(ZXing 1.4 REQUIRED CONFIG)
find_package(date 3.0 REQUIRED CONFIG)
find_package(CURL 7.88 REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(OpenSSL 3 REQUIRED)
pkg_check_modules(SODIUM REQUIRED IMPORTED_TARGET libsodium>=1.0.18)
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib>=0.11) # carries its mandatory -D flags
find_package(GTest 1.12 REQUIRED)
find_package(benchmark 1.7 REQUIRED CONFIG)
find_package(sdbus-c++ 1.2 REQUIRED CONFIG)
