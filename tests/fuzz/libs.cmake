# test_fuzz replays the regression inputs and the seed corpus through every fuzz target; the
# WAV check lives in the SDL backend (nothing of SDL is started).
set(TEST_EXTRA_LIBS zelvane_backend_sdl)
