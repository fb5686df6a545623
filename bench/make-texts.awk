# Generates a large import text: awk -v kind=xyp|svs|wri -v records=20000 -f make-texts.awk
# .xyp: 10 data and 5 enhancement points a record; .svs: 6 points a half (24 value lines);
# .wri: a calibration, then 10 data and 5 enhancement points a group. Values with six decimals
# within +-1000, the same for every run (fixed seed).
function value() { return sprintf("%.6f", rand() * 2000 - 1000) }
BEGIN {
  srand(15);
  if (kind == "xyp") {
    printf "Generated shapes for the import benchmark\r\n";
    for (r = 1; r <= records; ++r) {
      printf "$$ X%05d.SHP\r\n", r;
      for (p = 1; p <= 15; ++p) printf "   %s %s\r\n", value(), value();
    }
    printf "end\r\n";
  } else if (kind == "svs") {
    printf " * generated shapes for the import benchmark\r\n";
    for (r = 1; r <= records; ++r) {
      printf "$$ S%05d.SHP\r\n", r;
      for (p = 1; p <= 24; ++p) printf "   %s\r\n", value();
    }
    printf "end\r\n";
  } else if (kind == "wri") {
    printf "Generated shapes for the import benchmark\r\ncal\r\n = 2.0\r\n";
    printf " * D = 100.0 r\r\n * D = 110.0 r\r\n * D = 120.0 r\r\n";
    for (r = 1; r <= records; ++r) {
      printf "$$ W%05d.SHP@@ part\r\n", r;
      for (p = 1; p <= 10; ++p) printf " * X = %s Y = %s r\r\n", value(), value();
      printf "## enhancements\r\n";
      for (p = 1; p <= 5; ++p) printf " * X = %s Y = %s r\r\n", value(), value();
      printf "end group\r\n";
    }
    printf "end\r\n";
  }
}
