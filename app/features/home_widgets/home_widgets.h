#pragma once

// What other features use of the home screen's widgets: their refresh and preview.
#include "features/home_widgets/data/home_widget_providers.h"
