"""The economy report's reading of autoplay reports, on small fixtures.

Run by CTest with Debian's python3 (the plotting package lives there):
    /usr/bin/python3 -m unittest tests/tools/economy_report_test.py
"""

import json
import os
import sys
import tempfile
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "tools"))
import economy_report as er  # noqa: E402

FIXTURES = os.path.join(ROOT, "tests", "fixtures", "economy")


def fixture(name):
    return er.load_report(os.path.join(FIXTURES, name + ".json"))


class ReadingTest(unittest.TestCase):
    def test_income_splits_by_source_per_minute_and_falls_back_to_coins_earned(self):
        self.assertEqual(er.income_by_source(fixture("healthy")),
                         {"till": [80, 80, 80, 80, 80], "vending": [10, 10, 10, 10, 10]})
        self.assertEqual(er.income_by_source(fixture("stuck")), {"all": [100, 100, 100, 0, 0]})
        self.assertEqual(er.spending_by_kind(fixture("healthy")), {"tiles": [50, 50, 50, 50, 50]})

    def test_stuck_runs_are_named_by_seed_from_the_field_or_the_minute_rows(self):
        reports = [fixture("healthy"), fixture("stuck"), fixture("old")]
        # old.json has no field: five minutes in a row served nobody new.
        self.assertEqual(er.stuck_runs(reports), [(12, 240.0), (3, 300.0)])

    def test_milestones_give_median_min_max_and_skip_what_was_not_reached(self):
        rows = {r[0]: r for r in er.milestone_table([fixture("healthy"), fixture("stuck")])}
        self.assertEqual(rows["tile:1"][1:], (5.5, 4.5, 6.5, 2))
        self.assertEqual(rows["complete:1"][1:], (230.0, 230.0, 230.0, 1))
        self.assertNotIn("complete:2", rows)

    def test_spread_handles_runs_of_different_lengths(self):
        med, low, high = er.spread([[1, 2, 3], [3, 4], [5]])
        self.assertEqual(med, [3, 3, 3])
        self.assertEqual((low[0], high[0]), (1.4, 4.6))

    def test_a_broken_report_is_an_error_naming_the_file(self):
        with tempfile.TemporaryDirectory() as d:
            path = os.path.join(d, "r.json")
            with open(path, "w") as f:
                f.write('{"seed": 1, "minutes": [')
            with self.assertRaises(ValueError) as e:
                er.load_report(path)
            self.assertIn(path, str(e.exception))
            with open(path, "w") as f:
                json.dump({"seed": 1}, f)
            with self.assertRaisesRegex(ValueError, "not an autoplay report"):
                er.load_report(path)

    def test_outputs_hold_every_plot_the_page_shows(self):
        with tempfile.TemporaryDirectory() as d:
            data = er.write_outputs([fixture("healthy"), fixture("stuck")], d)
            with open(os.path.join(d, "index.html")) as f:
                page = f.read()
            for name in ["coins.png", "income_by_source.png", "spending_by_kind.png", "coins_waiting.png",
                         "level_id.png", "customers_served.png", "tiles_bought.png", "staff_hired.png"]:
                self.assertTrue(os.path.getsize(os.path.join(d, name)) > 0, name)
                self.assertIn(name, page)
            self.assertIn("seed 12", page)
            self.assertEqual(data["runs"], 2)


    def test_a_run_kept_from_an_earlier_report_starts_a_new_game(self):
        healthy = os.path.join(FIXTURES, "healthy.json")
        with tempfile.TemporaryDirectory() as d:
            # A stand-in game: fails when the save folder holds anything but the tool's log, else writes
            # the report asked for.
            fake = os.path.join(d, "fake-game")
            with open(fake, "w") as f:
                f.write("#!/bin/sh\n"
                        "while [ $# -gt 0 ]; do case $1 in --save-dir) s=$2;; --report) r=$2;; esac; shift; done\n"
                        "[ -z \"$(ls -A \"$s\" | grep -vx out.log)\" ] || exit 3\n"
                        f"cp '{healthy}' \"$r\"\n")
            os.chmod(fake, 0o755)
            work = os.path.join(d, "runs")
            os.makedirs(os.path.join(work, "seed-5"))
            with open(os.path.join(work, "seed-5", "prefs.json"), "w") as f:
                f.write("{}")
            report = er.run_one(fake, 5, 3, work)
            self.assertEqual(report["seed"], fixture("healthy")["seed"])


if __name__ == "__main__":
    unittest.main()
