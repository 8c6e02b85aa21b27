// The runtime layer's public header: everything the core library and the program stand on.
//
// Ownership: a function that makes or returns a value hands its caller one hold on it, to be given
// up with release(). An argument is only lent unless the function says that it takes over the hold.
#pragma once

#include "runtime/io_error.h"      // the I/O error, and decoding errno into one
#include "runtime/io_result.h"     // success or error
#include "runtime/report.h"        // the failure report, panics and fatal errors
#include "runtime/stream.h"        // the standard streams
#include "runtime/task_manager.h"  // worker threads
#include "runtime/text.h"          // UTF-8 texts
#include "runtime/value.h"         // reference counting, with its inline fast paths

namespace runtime {

// The first call of a program, made once, on the main thread. Makes the standard streams, ignores
// SIGPIPE and installs the stack-overflow guard. Starts no thread, reads and writes nothing.
void start();

// One-way: is_initializing() is true from load until this is called.
void mark_end_of_initialization();
bool is_initializing();

}  // namespace runtime
