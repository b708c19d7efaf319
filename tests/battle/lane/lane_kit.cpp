// lane_kit.cpp: the reflection entry of the lane tests' probe.
#include "lane_kit.h"

HOST_REGISTER(lane_kit::Probe);
