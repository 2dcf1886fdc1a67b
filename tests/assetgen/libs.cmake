# Extra libraries of the assetgen tests: the generator itself, so writers and packer are tested
# directly, and SDL2_mixer, whose decoder checks the FLAC writer.
set(TEST_EXTRA_LIBS zelvane_assetgen_lib PkgConfig::SDL2)
