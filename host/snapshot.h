// Machine snapshots: the whole emulated machine written into, and read back
// from, one SerialStream, component after component in a fixed order. Used
// by run-ahead every host frame (and by the save slots).
#pragma once

#include "host/serial_stream.h"

// The snapshot's sections, in the order they are written and read.
using StateSerializer = void (*)(SerialStream*);
extern const StateSerializer SERIALIZER_ORDER[];
extern const int SERIALIZER_COUNT;

// Resets the stream for saving and writes every section; the caller checks
// the stream's error flag.
void state_save_machine(SerialStream* s);

// Reads every section back from the start of the stream, then puts the
// stream back into save mode. 0, or -1 when a section was short or refused;
// then the machine is exactly as it was before the call.
int state_load_slot(SerialStream* s);
