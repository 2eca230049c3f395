# Libraries that single benchmarks compare against. One block per benchmark program.

# event_bus_bench: the event bus beside a libsigc++ signal.
pkg_check_modules(SIGC REQUIRED IMPORTED_TARGET sigc++-2.0)
target_link_libraries(event_bus_bench PRIVATE PkgConfig::SIGC)

# csv_parse_bench: the CSV table parser beside Debian's libcsv (libcsv-dev) on the same text.
target_link_libraries(csv_parse_bench PRIVATE csv)

# startup_bench: times whole `paddy` processes, so it needs the binary beside it.
target_compile_definitions(startup_bench PRIVATE PADDY_BIN_PATH="$<TARGET_FILE:paddy>")
add_dependencies(startup_bench paddy)

# quad_tree_bench: the kit's quad tree beside Boost.Geometry's R-tree (libboost-dev, headers only).
find_package(Boost REQUIRED)
target_link_libraries(quad_tree_bench PRIVATE Boost::headers)
