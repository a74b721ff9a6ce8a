#include "game/task/MakeRecord.h"

MakeObserver MakeRecorder = nullptr;
