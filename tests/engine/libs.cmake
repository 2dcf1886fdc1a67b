# The engine tests need only the engine and the host services, not the game.
set(TEST_LIBS zelvane_engine zelvane_hostapi)
