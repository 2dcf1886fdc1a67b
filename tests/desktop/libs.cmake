set(TEST_EXTRA_LIBS zelvane_desktop)
