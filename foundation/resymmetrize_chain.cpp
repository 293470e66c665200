// Measurements of propane and glycine, whose re-symmetrisers also report the
// measured values in the diagnostic file.
#include <array>
#include <initializer_list>
#include <cstdio>
#include <string>

#include "foundation/diagnostic_file.hpp"
#include "foundation/molecular_quantities.hpp"
#include "foundation/resymmetrize.hpp"

namespace foundation {
namespace {

// One line of a diagnostic block: a name with its value, a run of hyphens
// (name empty, `hyphens` long) or the empty line (both empty).
struct Line {
  const char* name;
  double value;
  int hyphens;
};

std::string block_text(std::initializer_list<Line> lines) {
  std::string text;
  for (const Line& l : lines) {
    if (l.name != nullptr) {
      char buf[64];
      std::snprintf(buf, sizeof buf, "      %-5s = %24.16E\n", l.name, l.value);
      text += buf;
    } else {
      text += std::string(static_cast<size_t>(l.hyphens), '-') + '\n';
    }
  }
  return text;
}

Line value(const char* name, double v) { return {name, v, 0}; }
Line hyphens(int n) { return {nullptr, 0.0, n}; }
Line empty() { return {nullptr, 0.0, 0}; }

double d(Mat r, int i, int j) { return distanceab(r.ptr(1, i), r.ptr(1, j)); }
double angle(const double* a, const double* b, const double* c) { return angleabc(a, b, c); }
double angle(Mat r, int i, int j, int k) { return angleabc(r.ptr(1, i), r.ptr(1, j), r.ptr(1, k)); }

}  // namespace

void measure_propane(Mat r, double* p) {
  // Average the coordinates that the mirror planes xz and yz relate (values
  // on the right are those on entry); atoms 3, 7, 9, 10 and 11 stay.
  const double x4 = r(1, 4), x5 = r(1, 5), z4 = r(3, 4), z5 = r(3, 5);
  const double y2 = r(2, 2), y3 = r(2, 3), z2 = r(3, 2), z3 = r(3, 3);
  const double y6 = r(2, 6), y7 = r(2, 7), z6 = r(3, 6), z7 = r(3, 7);
  const double x8 = (r(1, 8) - r(1, 9) + r(1, 10) - r(1, 11)) / 4;
  const double y8 = (r(2, 8) + r(2, 9) - r(2, 10) - r(2, 11)) / 4;
  const double z8 = (r(3, 8) + r(3, 9) + r(3, 10) + r(3, 11)) / 4;
  r(1, 1) = 0, r(2, 1) = 0;
  r(1, 2) = 0, r(2, 2) = (y2 - y3) / 2, r(3, 2) = (z2 + z3) / 2;
  r(1, 4) = (x4 - x5) / 2, r(2, 4) = 0, r(3, 4) = (z4 + z5) / 2;
  r(1, 5) = -(x4 - x5) / 2, r(2, 5) = 0, r(3, 5) = (z4 + z5) / 2;
  r(1, 6) = 0, r(2, 6) = (y6 - y7) / 2, r(3, 6) = (z6 + z7) / 2;
  r(1, 8) = x8, r(2, 8) = y8, r(3, 8) = z8;
  // D lies on the bisector of H8-C2-H9.
  const Point D{0.0, y8, z8};

  p[0] = d(r, 1, 2);                      // LCC
  p[1] = d(r, 1, 4);                      // LCH1
  p[2] = d(r, 2, 6);                      // LCH2
  p[3] = d(r, 2, 8);                      // LCH3
  p[4] = angle(r, 2, 1, 3);               // TCCC
  p[5] = angle(r, 1, 2, 6);               // TCCH
  p[6] = angle(r, 4, 1, 5);               // THCH1
  p[7] = angle(r.ptr(1, 1), r.ptr(1, 2), D.data());  // TCCD
  p[8] = angle(r, 8, 2, 9);               // THCH2
  const double tcch8 = angle(r, 1, 2, 8);

  append_diagnostic_block(block_text({
      hyphens(17), value("LCC", p[0]), value("LCH1", p[1]), value("LCH2", p[2]), value("LCH3", p[3]),
      empty(), value("TCCC", p[4]), value("TCCH", p[5]), value("THCH1", p[6]), value("TCCD", p[7]),
      value("THCH2", p[8]), hyphens(17), value("TCCH8", tcch8), hyphens(17)}));
}

void measure_glycine(Mat r, double* p) {
  // Projections of H7 and H9 on the mirror plane z = 0 lie on the bisectors
  // of the H7/H8 and H9/H10 pairs.
  const Point A{r(1, 7), r(2, 7), 0.0};
  const Point B{r(1, 9), r(2, 9), 0.0};
  p[0] = d(r, 1, 4);                           // LCC
  p[1] = d(r, 1, 2);                           // LCO2
  p[2] = d(r, 1, 3);                           // LCO3
  p[3] = d(r, 4, 5);                           // LCN
  p[4] = d(r, 3, 6);                           // LOH
  p[5] = d(r, 4, 7);                           // LCH
  p[6] = d(r, 5, 9);                           // LNH
  p[7] = angle(r, 2, 1, 4);                    // TOCC2
  p[8] = angle(r, 3, 1, 4);                    // TOCC3
  p[9] = angle(r, 5, 4, 1);                    // TNCC
  p[10] = angle(A.data(), r.ptr(1, 4), r.ptr(1, 1));  // THHCC
  p[11] = angle(r, 6, 3, 1);                   // THOC
  p[12] = angle(B.data(), r.ptr(1, 5), r.ptr(1, 4));  // THHNC
  p[13] = angle(r, 7, 4, 8);                   // THCH
  p[14] = angle(r, 9, 5, 10);                  // THNH
  const double tcch = angle(r, 1, 4, 7), tcnh = angle(r, 4, 5, 10);

  append_diagnostic_block(block_text({
      hyphens(17), value("LCC", p[0]), value("LCO2", p[1]), value("LCO3", p[2]), value("LCN", p[3]),
      value("LOH", p[4]), value("LCH", p[5]), value("LNH", p[6]), empty(), value("TOCC2", p[7]),
      value("TOCC3", p[8]), value("TNCC", p[9]), value("THHCC", p[10]), value("THOC", p[11]),
      value("THHNC", p[12]), value("THCH", p[13]), value("THNH", p[14]), hyphens(16),
      value("TCCH", tcch), value("TCNH", tcnh), hyphens(17)}));
}

}  // namespace foundation
