# Extra library of the assetgen tests: the generator itself, so writers and packer are tested directly.
set(TEST_EXTRA_LIBS zelvane_assetgen_lib)
