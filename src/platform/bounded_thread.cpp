#include "platform/bounded_thread.h"

#include <malloc.h>
#include <sys/resource.h>

#include <mutex>

namespace quandry {
namespace {

// What glibc reserves for each arena beyond the first.
constexpr unsigned long long kArenaReservation = 64ull << 20;

void* runBody(void* body) {
  (*static_cast<std::function<void()>*>(body))();
  return nullptr;
}

// Once, before the first thread allocates: a limited address space keeps
// the arenas few, or they alone could fill it.
void fitArenasToAddressSpace() {
  static std::once_flag fitted;
  std::call_once(fitted, [] {
    rlimit space;
    if (::getrlimit(RLIMIT_AS, &space) != 0 || space.rlim_cur == RLIM_INFINITY) return;
    const int arenas = allocatorArenasFor(space.rlim_cur);
    if (arenas > 0) ::mallopt(M_ARENA_MAX, arenas);
  });
}

}  // namespace

int allocatorArenasFor(unsigned long long addressSpaceBytes) {
  if (addressSpaceBytes == 0) return 0;
  const unsigned long long arenas = addressSpaceBytes / 4 / kArenaReservation;
  return arenas < 1 ? 1 : arenas > 1024 ? 1024 : static_cast<int>(arenas);
}

BoundedThread::BoundedThread(std::size_t stackBytes, std::function<void()> body)
    : body_(std::make_unique<std::function<void()>>(std::move(body))) {
  fitArenasToAddressSpace();
  pthread_attr_t attributes;
  if (::pthread_attr_init(&attributes) != 0) return;
  if (::pthread_attr_setstacksize(&attributes, stackBytes) == 0) {
    started_ = ::pthread_create(&thread_, &attributes, runBody, body_.get()) == 0;
  }
  ::pthread_attr_destroy(&attributes);
}

BoundedThread::~BoundedThread() {
  if (started_) ::pthread_join(thread_, nullptr);
}

BoundedThread::BoundedThread(BoundedThread&& other) noexcept
    : body_(std::move(other.body_)), thread_(other.thread_), started_(other.started_) {
  other.started_ = false;
}

}  // namespace quandry
