// The edit descriptors against the GNU Fortran runtime.  The expected fields
// were printed by gfortran 12.2 for the same descriptor and value
// (tools/fortran_golden/edit_descriptors.f90 on edit_descriptor_cases.txt);
// the value text is parsed by strtod here and by Fortran's list-directed read
// there, both correctly rounded, so both sides format the same double.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "output/formatter.hpp"

namespace {

struct Case {
  const char* descriptor;
  const char* value;
  const char* field;  // bracketed, as printed
};

const Case kCases[] = {
    {"F5.2", "0.125", "[ 0.12]"},
    {"F5.2", "0.375", "[ 0.38]"},
    {"F5.2", "-0.125", "[-0.12]"},
    {"F3.0", "2.5", "[ 2.]"},
    {"F3.0", "0.5", "[ 0.]"},
    {"F3.0", "3.5", "[ 4.]"},
    {"F2.0", "0.4", "[0.]"},
    {"F1.0", "0.4", "[*]"},
    {"F2.0", "-0.4", "[**]"},
    {"F3.0", "-0.4", "[-0.]"},
    {"F5.2", "-0.001", "[-0.00]"},
    {"F5.2", "-0.0", "[-0.00]"},
    {"F5.2", "0.0", "[ 0.00]"},
    {"F4.2", "0.5", "[0.50]"},
    {"F3.2", "0.5", "[.50]"},
    {"F4.2", "-0.5", "[-.50]"},
    {"F3.2", "-0.5", "[***]"},
    {"F9.2", "0.005", "[     0.01]"},
    {"F9.2", "0.015", "[     0.01]"},
    {"F9.2", "2.675", "[     2.67]"},
    {"F5.2", "99.995", "[*****]"},
    {"F5.2", "9.995", "[ 9.99]"},
    {"F4.1", "99.95", "[****]"},
    {"F7.1", "1e20", "[*******]"},
    {"F20.2", "1e17", "[********************]"},
    {"F21.2", "1e17", "[100000000000000000.00]"},
    {"F13.6", "1e300", "[*************]"},
    {"F6.2", "1.7976931348623157e308", "[******]"},
    {"F18.9", "-1e7", "[******************]"},
    {"F18.9", "-9999999.999999999", "[-9999999.999999998]"},
    {"F12.6", "-4.9e-7", "[   -0.000000]"},
    {"F12.6", "-6.0e-7", "[   -0.000001]"},
    {"F9.5", "4.9e-6", "[  0.00000]"},
    {"F9.5", "5.0e-6", "[  0.00001]"},
    {"F9.5", "6.0e-6", "[  0.00001]"},
    {"F8.3", "1e-320", "[   0.000]"},
    {"F5.1", "NaN", "[  NaN]"},
    {"F3.1", "NaN", "[NaN]"},
    {"F2.1", "NaN", "[**]"},
    {"F10.3", "Inf", "[  Infinity]"},
    {"F10.3", "-Inf", "[ -Infinity]"},
    {"F9.3", "-Inf", "[-Infinity]"},
    {"F8.3", "Inf", "[Infinity]"},
    {"F8.3", "-Inf", "[    -Inf]"},
    {"F4.1", "-Inf", "[-Inf]"},
    {"F3.1", "Inf", "[Inf]"},
    {"F3.1", "-Inf", "[***]"},
    {"F2.1", "Inf", "[**]"},
    {"F14.10", "137.035999074", "[137.0359990740]"},
    {"F12.9", "0.02569257912065", "[ 0.025692579]"},
    {"F5.2", "0.5", "[ 0.50]"},
    {"E12.4", "1.2345", "[  0.1234E+01]"},
    {"E10.4", "1.2345", "[0.1234E+01]"},
    {"E9.4", "1.2345", "[.1234E+01]"},
    {"E10.4", "-1.2345", "[-.1234E+01]"},
    {"E11.4", "-1.2345", "[-0.1234E+01]"},
    {"E12.4", "1e100", "[  0.1000+101]"},
    {"E12.4", "1e-100", "[  0.1000E-99]"},
    {"E12.4", "1e-101", "[  0.1000-100]"},
    {"E12.4E3", "1e-100", "[ 0.1000E-099]"},
    {"E12.4", "0.0", "[  0.0000E+00]"},
    {"E12.4", "-0.0", "[ -0.0000E+00]"},
    {"E10.3", "0.99995", "[ 0.100E+01]"},
    {"E10.3E1", "1e10", "[**********]"},
    {"E10.3E1", "1e9", "[**********]"},
    {"E10.3E1", "1e8", "[  0.100E+9]"},
    {"E10.3", "1e-320", "[ 0.100-319]"},
    {"E12.4", "1e308", "[  0.1000+309]"},
    {"E12.4", "NaN", "[         NaN]"},
    {"E9.4", "-Inf", "[-Infinity]"},
    {"ES6.0", "1e-9", "[1.E-09]"},
    {"ES6.0", "5e-9", "[5.E-09]"},
    {"ES6.0", "1.5e-9", "[1.E-09]"},
    {"ES6.0", "2.5e-9", "[3.E-09]"},
    {"ES6.0", "1e-10", "[1.E-10]"},
    {"ES8.2", "3.456e-4", "[3.46E-04]"},
    {"ES8.2", "-1.0", "[********]"},
    {"ES9.2", "-1.0", "[-1.00E+00]"},
    {"ES9.2", "1e100", "[ 1.00+100]"},
    {"ES12.3", "-0.0", "[  -0.000E+00]"},
    {"ES12.3", "0.0", "[   0.000E+00]"},
    {"ES12.3", "NaN", "[         NaN]"},
    {"ES12.3", "-Inf", "[   -Infinity]"},
    {"ES10.3", "9.9995", "[ 9.999E+00]"},
    {"ES12.3", "-1.0e-300", "[  -1.000-300]"},
    {"ES12.3", "123456.0", "[   1.235E+05]"},
    {"G16.6", "0.0", "[     0.00000    ]"},
    {"G16.6", "-0.0", "[    -0.00000    ]"},
    {"G16.6", "1.2345", "[     1.23450    ]"},
    {"G16.6", "0.09999999", "[    0.100000    ]"},
    {"G16.6", "0.1", "[    0.100000    ]"},
    {"G16.6", "0.0999999996", "[    0.100000    ]"},
    {"G16.6", "0.09999994", "[    0.999999E-01]"},
    {"G16.6", "999999.4", "[     999999.    ]"},
    {"G16.6", "999999.5", "[    0.100000E+07]"},
    {"G16.6", "123456.7", "[     123457.    ]"},
    {"G16.6", "1234567.0", "[    0.123457E+07]"},
    {"G16.6", "-1.5e-7", "[   -0.150000E-06]"},
    {"G16.6", "-999999.4", "[    -999999.    ]"},
    {"G16.6", "1e100", "[    0.100000+101]"},
    {"G16.6", "NaN", "[             NaN]"},
    {"G16.6", "-Inf", "[       -Infinity]"},
    {"G16.6", "4500.0", "[     4500.00    ]"},
    {"G16.6", "1.25e-3", "[    0.125000E-02]"},
    {"G16.6", "-12.5", "[    -12.5000    ]"},
    {"G10.3", "0.0995", "[ 0.995E-01]"},
    {"G10.3", "0.09995", "[ 0.999E-01]"},
    {"G10.3", "999.5", "[ 0.100E+04]"},
    {"G10.3", "99.95", "[  100.    ]"},
    {"G10.3", "100.0", "[  100.    ]"},
    {"G10.3", "1.0", "[  1.00    ]"},
    {"G8.3", "1.5", "[1.50    ]"},
    {"G7.3", "1.5", "[*******]"},
    {"G10.3E3", "1.5", "[ 1.50     ]"},
    {"G12.3E3", "1.5e10", "[  0.150E+011]"},
    {"G12.3", "-Inf", "[   -Infinity]"},
    {"G3.1", "Inf", "[Inf]"},
    {"I0", "0", "[0]"},
    {"I0", "-42", "[-42]"},
    {"I0", "2147483647", "[2147483647]"},
    {"I0", "-2147483648", "[-2147483648]"},
    {"I3", "1000", "[***]"},
    {"I3", "999", "[999]"},
    {"I3", "-99", "[-99]"},
    {"I3", "-100", "[***]"},
    {"I2", "0", "[ 0]"},
    {"I5", "-2147483648", "[*****]"},
    {"I4", "25", "[  25]"},
    {"A2", "H", "[ H]"},
    {"A3", "Hello", "[Hel]"},
    {"A5", "ab", "[   ab]"},
};

// Applies a descriptor such as "F5.2", "E12.4E3", "I0" or "A3" to a value text.
std::string apply(const std::string& desc, const std::string& value) {
  const size_t pos = desc.find_first_of("0123456789");
  const std::string kind = desc.substr(0, pos);
  const int w = std::atoi(desc.c_str() + pos);
  int d = 0, e = 0;
  if (const size_t dot = desc.find('.'); dot != std::string::npos) {
    d = std::atoi(desc.c_str() + dot + 1);
    if (const size_t ep = desc.find('E', dot); ep != std::string::npos) e = std::atoi(desc.c_str() + ep + 1);
  }
  const double x = std::strtod(value.c_str(), nullptr);
  if (kind == "I") return output::format_i(std::strtoll(value.c_str(), nullptr, 10), w);
  if (kind == "A") return output::format_a(value, w);
  if (kind == "F") return output::format_f(x, w, d);
  if (kind == "E") return output::format_e(x, w, d, e);
  if (kind == "ES") return output::format_es(x, w, d, e);
  if (kind == "G") return output::format_g(x, w, d, e);
  ADD_FAILURE() << "unknown descriptor " << desc;
  return {};
}

TEST(Formatter, MatchesFortranRuntime) {
  for (const Case& c : kCases) {
    EXPECT_EQ("[" + apply(c.descriptor, c.value) + "]", c.field) << c.descriptor << " of " << c.value;
  }
}

TEST(Formatter, LineJoinsFieldsAndRepeats) {
  const double v[] = {1.0, -2.5, 1e9};
  const output::Line line = output::Line("# ").i(7, 3).a("-th").x(2).f(v, 8, 2).a("|").es(v, 9, 2).a("A", 3);
  EXPECT_EQ(line.str(), "#   7-th      1.00   -2.50********| 1.00E+00-2.50E+00 1.00E+09  A");
}

// Results that overflow their field (free-atom energies of Xe, spin densities
// of high multiplicities) widen it; values that fit keep the layout.
TEST(Formatter, FittedFieldWidensOnlyOnOverflow) {
  EXPECT_EQ(output::format_f_fit(-2040.1234, 15, 8), output::format_f(-2040.1234, 15, 8));
  EXPECT_EQ(output::format_f_fit(-196800.12345678, 15, 8), "-196800.12345678");
  EXPECT_EQ(output::format_f_fit(123.456789012, 12, 8), "123.45678901");
  EXPECT_EQ(output::format_f_fit(std::nan(""), 12, 8), output::format_f(std::nan(""), 12, 8));
  EXPECT_EQ(output::Line("#").fw(1e9, 8, 2).str(), "#1000000000.00");
}

// Settings read from files (iteration limits up to the largest int32_t) print
// in full where Iw would give asterisks; values that fit keep Iw.
TEST(Formatter, FittedIntegerWidensOnlyOnOverflow) {
  const struct {
    int64_t v;
    int w;
    const char* text;
  } cases[] = {{48, 3, " 48"},         {999, 3, "999"}, {-99, 3, "-99"}, {1000, 3, "1000"},
               {-100, 3, "-100"},      {2147483647, 3, "2147483647"},    {-2147483648LL, 3, "-2147483648"}};
  for (const auto& c : cases) EXPECT_EQ(output::format_i_fit(c.v, c.w), c.text) << c.v;
  EXPECT_EQ(output::Line("# = ").iw(1000, 3).a(",").iw(7, 3).str(), "# = 1000,  7");
}

// Columns (coordinates of 1e4 angstrom and beyond, rotational constants of
// tiny moments) widen with a blank before the digits where a value would
// overflow or touch the field before it; values that leave a blank keep the
// layout.
TEST(Formatter, ColumnFieldWidensApartOnlyWhenNoBlankIsLeft) {
  const struct {
    double v;
    int w, d;
    const char* text;
  } cases[] = {{-1.25, 15, 10, "  -1.2500000000"},     {10000.0, 17, 10, " 10000.0000000000"},
               {-10000.0, 17, 10, " -10000.0000000000"}, {10000.0, 15, 10, " 10000.0000000000"},
               {-10000.0, 12, 6, " -10000.000000"},      {10000.0, 12, 6, " 10000.000000"},      {123456789.5, 15, 7, " 123456789.5000000"},
               {std::nan(""), 12, 6, "         NaN"}};
  for (const auto& c : cases) EXPECT_EQ(output::format_f_apart(c.v, c.w, c.d), c.text) << c.v;
  EXPECT_EQ(output::Line("#").fc(1e5, 8, 2).fc(-1e5, 8, 2).str(), "# 100000.00 -100000.00");
}

TEST(Formatter, ZeroBelowThreshold) {
  EXPECT_EQ(output::format_f(output::zero_below(-4.0e-7, 5.0e-7), 13, 6), "     0.000000");
  EXPECT_EQ(output::zero_below(-5.0e-7, 5.0e-7), -5.0e-7);
  EXPECT_TRUE(std::isnan(output::zero_below(std::nan(""), 5.0e-7)));
}

}  // namespace
