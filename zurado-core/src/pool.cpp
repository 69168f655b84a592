#include "pool.hpp"

#include <pthread.h>
#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <system_error>

namespace zk {

struct WorkerPool::Job {
  Job(std::size_t n, Call call, void* context) : n(n), call(call), context(context) {}

  std::size_t n;
  Call call;
  void* context;
  std::atomic<std::size_t> next{0};
  std::atomic<bool> stop{false};
  // A blocking lock: a failure is never lost to a lock that happens to be
  // taken at the same moment.
  std::mutex failure_mutex;
  std::exception_ptr failure;
};

namespace {

// The pool of the process and the process it belongs to. A fork waits for
// the lock and both sides release it afterwards, so a child never inherits it
// held by a thread that the child does not have.
std::mutex g_pool_mutex;
WorkerPool* g_pool = nullptr;
pid_t g_pool_owner = 0;
std::once_flag g_fork_handlers;

void lock_pool_slot() { g_pool_mutex.lock(); }
void unlock_pool_slot() { g_pool_mutex.unlock(); }

std::unique_lock<std::mutex> lock_pool() {
  std::call_once(g_fork_handlers, [] { pthread_atfork(&lock_pool_slot, &unlock_pool_slot, &unlock_pool_slot); });
  return std::unique_lock(g_pool_mutex);
}

// In a forked child the parent's pool has lost its threads: it does not
// count, and is left alone.
bool have_pool() { return g_pool != nullptr && g_pool_owner == getpid(); }

std::unique_ptr<WorkerPool> new_pool() {
  return std::make_unique<WorkerPool>(
      worker_count(std::getenv(kThreadsVariable), std::getenv(kOlderThreadsVariable), available_processors()));
}

}  // namespace

std::optional<std::uint64_t> read_count_setting(const char* text) {
  if (text == nullptr) return std::nullopt;
  const char* p = text;
  if (*p == '+') ++p;
  if (*p == '\0') return std::nullopt;
  std::uint64_t value = 0;
  for (; *p != '\0'; ++p) {
    if (*p < '0' || *p > '9') return std::nullopt;
    const auto digit = static_cast<std::uint64_t>(*p - '0');
    if (value > (UINT64_MAX - digit) / 10) return std::nullopt;
    value = value * 10 + digit;
  }
  return value;
}

std::size_t worker_count(const char* setting, const char* older_setting, std::size_t processors) {
  std::uint64_t count = std::max<std::size_t>(processors, 1);
  for (const char* text : {setting, older_setting}) {
    if (const auto given = read_count_setting(text)) {
      if (*given > 0) count = *given;
      break;
    }
  }
  return static_cast<std::size_t>(std::min<std::uint64_t>(count, kMaxWorkers));
}

std::size_t available_processors() {
  // The affinity mask may be wider than the fixed cpu_set_t.
  for (int cpus = CPU_SETSIZE; cpus <= (1 << 20); cpus *= 2) {
    cpu_set_t* set = CPU_ALLOC(static_cast<std::size_t>(cpus));
    if (set == nullptr) break;
    const std::size_t size = CPU_ALLOC_SIZE(static_cast<std::size_t>(cpus));
    CPU_ZERO_S(size, set);
    const int rc = sched_getaffinity(0, size, set);
    const int count = rc == 0 ? CPU_COUNT_S(size, set) : 0;
    CPU_FREE(set);
    if (rc == 0) return count > 0 ? static_cast<std::size_t>(count) : 1;
    if (errno != EINVAL) break;
  }
  const unsigned hw = std::thread::hardware_concurrency();
  return hw > 0 ? hw : 1;
}

WorkerPool& WorkerPool::instance() {
  const auto lock = lock_pool();
  if (!have_pool()) {
    g_pool = new_pool().release();
    g_pool_owner = getpid();
  }
  return *g_pool;
}

PoolLease::PoolLease() {
  const auto lock = lock_pool();
  if (have_pool()) {
    pool_ = g_pool;
  } else {
    trial_ = new_pool();
    pool_ = trial_.get();
  }
}

void PoolLease::keep() {
  if (!trial_) return;
  const auto lock = lock_pool();
  if (have_pool()) return;  // another thread's job kept its own meanwhile
  g_pool = trial_.release();
  g_pool_owner = getpid();
}

WorkerPool::WorkerPool(std::size_t workers) {
  threads_.reserve(workers);
  for (std::size_t i = 0; i < workers; ++i) {
    try {
      threads_.emplace_back([this] { work(); });
    } catch (const std::system_error&) {
      break;
    } catch (const std::bad_alloc&) {
      break;
    }
  }
  started_ = threads_.size();
}

WorkerPool::~WorkerPool() {
  std::lock_guard submit(submit_);
  {
    std::lock_guard lock(mutex_);
    closing_ = true;
  }
  wake_.notify_all();
  for (std::thread& t : threads_) t.join();
}

void WorkerPool::run_job(std::size_t n, Call call, void* context) {
  std::lock_guard submit(submit_);
  Job job(n, call, context);
  if (started_ == 0 || n == 0) {
    drain(job);
  } else {
    std::unique_lock lock(mutex_);
    job_ = &job;
    busy_ = started_;
    ++generation_;
    wake_.notify_all();
    done_.wait(lock, [&] { return busy_ == 0; });
    job_ = nullptr;
  }
  if (job.failure) std::rethrow_exception(job.failure);
}

void WorkerPool::work() {
  std::uint64_t seen = 0;
  std::unique_lock lock(mutex_);
  while (true) {
    wake_.wait(lock, [&] { return closing_ || generation_ != seen; });
    if (closing_) return;
    seen = generation_;
    Job* job = job_;
    lock.unlock();
    drain(*job);
    lock.lock();
    if (--busy_ == 0) done_.notify_one();
  }
}

void WorkerPool::drain(Job& job) noexcept {
  while (!job.stop.load(std::memory_order_relaxed)) {
    const std::size_t i = job.next.fetch_add(1, std::memory_order_relaxed);
    if (i >= job.n) return;
    bool go_on = false;
    try {
      go_on = job.call(job.context, i);
    } catch (...) {
      std::lock_guard lock(job.failure_mutex);
      if (!job.failure) job.failure = std::current_exception();
    }
    if (!go_on) job.stop.store(true, std::memory_order_relaxed);
  }
}

}  // namespace zk
