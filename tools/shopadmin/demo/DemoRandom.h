#pragma once

#include <QList>
#include <QtGlobal>

#include <random>

namespace shopadmin {

// The demo's dice: a fixed seed and our own mapping onto ranges (the standard distributions
// differ between libraries), so every run and every machine makes the same shop.
class DemoRandom {
  public:
    explicit DemoRandom(quint32 seed) : engine_(seed) {}

    // A whole number in [low, high].
    int between(int low, int high);
    // True in `percent` of the calls.
    bool chance(int percent) { return between(1, 100) <= percent; }

    template <typename T>
    const T& pick(const QList<T>& items) {
        return items[between(0, int(items.size()) - 1)];
    }

  private:
    std::mt19937 engine_;
};

}  // namespace shopadmin
