#include "file_copy.h"

namespace {

// The window library's gauge, told how the copy goes.
class GaugeProgress : public CopyProgress {
  public:
    void started(long length) override { gauge_.started(length); }
    void copied(long done) override { gauge_.copied(done); }

  private:
    WorkingGauge gauge_;
};

}  // namespace

truth copy(const char* ffrom, const char* fto, truth show) {
    if (!show) return copy_file(ffrom, fto, nullptr) ? 1 : 0;
    WorkingGauge::open();
    GaugeProgress gauge;
    return copy_file(ffrom, fto, &gauge) ? 1 : 0;
}
