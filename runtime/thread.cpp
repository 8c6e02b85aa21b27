// Thread finalisers: one thread-specific key holds each thread's list and runs it at the end.
#include <pthread.h>

#include <memory>
#include <new>

#include "runtime/internal.h"
#include "runtime/report.h"

namespace runtime {
namespace {

struct Finalizer {
  void (*run)();
  Finalizer* next;
};

pthread_key_t finalizers;

void run_finalizers(void* list) {
  using Owned = std::unique_ptr<Finalizer>;
  for (Owned first(static_cast<Finalizer*>(list)); first; first.reset(first->next)) first->run();
}

}  // namespace

void start_threads() {
  if (pthread_key_create(&finalizers, run_finalizers) != 0) {
    fatal_error("no thread-specific key is left");
  }
}

void at_thread_end(void (*finalizer)()) {
  auto* earlier = static_cast<Finalizer*>(pthread_getspecific(finalizers));
  if (pthread_setspecific(finalizers, new Finalizer{finalizer, earlier}) != 0) {
    throw std::bad_alloc();
  }
}

}  // namespace runtime
