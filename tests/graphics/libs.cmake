# The graphics tests need only the engine, plus the SDL backend for the image tests.
set(TEST_LIBS zelvane_engine)
set(TEST_EXTRA_LIBS zelvane_backend_sdl)
