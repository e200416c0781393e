#include <cstdlib>

#include "link/exports/Export.h"

BROV_EXPORT void chrome_buffer_free(char* buffer) { std::free(buffer); }
