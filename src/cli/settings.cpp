#include "cli/settings.h"

Settings settings;

void Reset_Settings() { settings = Settings(); }
