#include "vehicles/HoverBikeHelper.h"

// The bike's parts are scene values only; the class has no operations.
