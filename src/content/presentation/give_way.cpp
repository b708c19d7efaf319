// give_way.cpp: the steps are in the header; this file registers the class.
#include "content/presentation/give_way.h"

HOST_REGISTER(content::GiveWay);
