/*
 * Gives the dev tests their program entry point through the shared macro.
 */
#include "test_main.h"

APP_TEST_MAIN()
