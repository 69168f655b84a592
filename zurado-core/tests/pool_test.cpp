#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <iterator>
#include <new>
#include <thread>
#include <vector>

#include "pool.hpp"

namespace zk {
namespace {

// A task that counts its calls.
struct Counting {
  std::atomic<int> calls{0};
  bool operator()(std::size_t) {
    calls.fetch_add(1);
    return true;
  }
};

TEST(WorkerCount, SettingsAndProcessors) {
  struct Case {
    const char* setting;
    const char* older;
    std::size_t processors;
    std::size_t expected;
  };
  const Case cases[] = {
      {nullptr, nullptr, 6, 6},
      {nullptr, nullptr, 0, 1},  // unknown processors
      {"3", nullptr, 6, 3},
      {"+3", nullptr, 6, 3},
      {"0", "4", 6, 6},  // 0 means the processors; the older one is not read
      {"3", "4", 6, 3},
      {"", "4", 6, 4},
      {" 3", "4", 6, 4},
      {"3 ", "4", 6, 4},
      {"-3", "4", 6, 4},
      {"+", "4", 6, 4},
      {"++3", "4", 6, 4},
      {"3.0", "4", 6, 4},
      {"abc", "0", 6, 6},
      {"abc", "+7", 6, 7},
      {"abc", "x", 6, 6},
      {nullptr, "2", 6, 2},
      {"65535", nullptr, 6, 65535},
      {"65536", nullptr, 6, 65535},
      {"18446744073709551615", nullptr, 6, 65535},
      {"18446744073709551616", "5", 6, 5},  // beyond 64 bits: no count
      {nullptr, nullptr, 100000, 65535},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(worker_count(c.setting, c.older, c.processors), c.expected)
        << (c.setting ? c.setting : "(unset)") << " / " << (c.older ? c.older : "(unset)");
  }
  EXPECT_GE(available_processors(), 1u);
}

// Every index runs exactly once, whatever the number of workers, none
// included.
TEST(WorkerPool, RunsEveryIndexOnce) {
  for (std::size_t workers : {0u, 1u, 2u, 7u}) {
    WorkerPool pool(workers);
    EXPECT_EQ(pool.size(), workers);
    for (std::size_t n : {0u, 1u, 5u, 1000u}) {
      std::vector<std::atomic<int>> hits(n);
      auto task = [&](std::size_t i) {
        hits[i].fetch_add(1);
        return true;
      };
      pool.run(n, task);
      for (std::size_t i = 0; i < n; ++i) EXPECT_EQ(hits[i].load(), 1) << workers << " workers, index " << i;
    }
  }
}

// A call that answers false stops the indexes not yet begun; with one worker
// they run in order, so exactly those after it are skipped.
TEST(WorkerPool, StopsAfterAFailure) {
  for (std::size_t workers : {0u, 1u}) {
    WorkerPool pool(workers);
    std::vector<int> seen;
    auto task = [&](std::size_t i) {
      seen.push_back(static_cast<int>(i));
      return i != 3;
    };
    pool.run(10, task);
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3}));
  }
  WorkerPool pool(4);
  std::atomic<int> calls{0};
  auto task = [&](std::size_t) {
    calls.fetch_add(1);
    return false;
  };
  pool.run(100000, task);
  EXPECT_LE(calls.load(), 4);  // each worker stops after its first
}

// An exception never leaves a worker: the first is rethrown to the caller
// once the others have stopped, and the pool serves the next job.
TEST(WorkerPool, RethrowsTheFirstExceptionOnTheCaller) {
  for (std::size_t workers : {0u, 1u, 3u}) {
    WorkerPool pool(workers);
    std::atomic<int> after{0};
    auto task = [&](std::size_t i) -> bool {
      if (i == 2) throw std::bad_alloc();
      if (i > 2) after.fetch_add(1);
      return true;
    };
    EXPECT_THROW(pool.run(100000, task), std::bad_alloc) << workers;
    EXPECT_LT(after.load(), 99997) << workers;
    Counting again;
    pool.run(50, again);
    EXPECT_EQ(again.calls.load(), 50);
  }
}

// Several callers at once: jobs take turns and each gets its own results.
TEST(WorkerPool, OneJobAtATime) {
  WorkerPool pool(3);
  std::vector<std::thread> callers;
  std::atomic<int> wrong{0};
  for (int c = 0; c < 4; ++c) {
    callers.emplace_back([&, c] {
      for (int round = 0; round < 20; ++round) {
        std::vector<int> out(64, -1);
        auto task = [&](std::size_t i) {
          out[i] = c * 1000 + static_cast<int>(i);
          return true;
        };
        pool.run(out.size(), task);
        for (std::size_t i = 0; i < out.size(); ++i) {
          if (out[i] != c * 1000 + static_cast<int>(i)) wrong.fetch_add(1);
        }
      }
    });
  }
  for (auto& t : callers) t.join();
  EXPECT_EQ(wrong.load(), 0);
}

// A child forked after the process's pool started has none of its threads;
// it gets a pool of its own and its jobs finish.
// Runs `check` in a forked child, whose process has no pool of its own yet.
::testing::AssertionResult in_a_forked_child(const std::function<bool()>& check) {
  const pid_t child = fork();
  if (child < 0) return ::testing::AssertionFailure() << "fork failed";
  // _exit: the child leaves without the parent's exit handlers.
  if (child == 0) _exit(check() ? 0 : 1);
  int status = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  pid_t done = 0;
  while ((done = waitpid(child, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  if (done == 0) {
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
    return ::testing::AssertionFailure() << "the forked child hung";
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return ::testing::AssertionFailure() << "the check failed";
  return ::testing::AssertionSuccess();
}

std::size_t thread_count() {
  const std::filesystem::directory_iterator tasks("/proc/self/task");
  return static_cast<std::size_t>(std::distance(begin(tasks), end(tasks)));
}

TEST(WorkerPool, AForkedChildGetsAFreshPool) {
  WorkerPool& parent = WorkerPool::instance();
  Counting before;
  parent.run(100, before);
  ASSERT_EQ(before.calls.load(), 100);
  EXPECT_TRUE(in_a_forked_child([&] {
    WorkerPool& own = WorkerPool::instance();
    Counting in_child;
    own.run(100, in_child);
    return &own != &parent && in_child.calls.load() == 100 && own.size() == parent.size();
  }));
  EXPECT_EQ(&WorkerPool::instance(), &parent);  // the parent keeps its pool
}

// Before the process has a pool, a lease's workers stop with it unless it
// is kept; a kept one is the process's pool from then on.
TEST(PoolLease, KeepsItsWorkersOnlyWhenAsked) {
  WorkerPool::instance();  // the parent's, which a child does not count
  EXPECT_TRUE(in_a_forked_child([] {
    const std::size_t threads = thread_count();
    {
      PoolLease failed;
      Counting calls;
      failed.pool().run(100, calls);
      if (calls.calls.load() != 100 || failed.pool().size() == 0) return false;
      if (thread_count() != threads + failed.pool().size()) return false;
    }
    if (thread_count() != threads) return false;
    PoolLease first;
    WorkerPool* kept = &first.pool();
    first.keep();
    PoolLease second;
    return &second.pool() == kept && &WorkerPool::instance() == kept && thread_count() == threads + kept->size();
  }));
}

}  // namespace
}  // namespace zk
