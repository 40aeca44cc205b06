#include "vehicles/HoverBoardHelper.h"

// The board's parts are scene values only; the class has no operations.
