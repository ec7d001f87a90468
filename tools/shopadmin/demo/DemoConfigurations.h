#pragma once

namespace shopadmin {

class DemoCatalogue;
class DemoRandom;
class RowWriter;

// Three recommended configurations (tjpz) that the quotation can load: an office, a home and a
// gaming computer.
class DemoConfigurations {
  public:
    static constexpr int kCount = 3;

    static bool write(RowWriter& writer, const DemoCatalogue& catalogue, DemoRandom& random);
};

}  // namespace shopadmin
