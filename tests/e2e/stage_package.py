"""Builds the Debian package with CPack and unpacks it for the tests.

    stage_package.py BUILD_DIR STAGE_DIR

Leaves the package in BUILD_DIR, its files in STAGE_DIR/root (as dpkg would
install them, without touching the system) and its control files in
STAGE_DIR/DEBIAN. The programs need only system libraries, so they run from
STAGE_DIR/root/usr/bin as they would from /usr/bin.
"""

import re
import shutil
import subprocess
import sys
from pathlib import Path


def build_package(build_dir):
    result = subprocess.run(["cpack", "-G", "DEB"], cwd=build_dir, capture_output=True, text=True)
    sys.stdout.write(result.stdout)
    sys.stderr.write(result.stderr)
    if result.returncode != 0:
        sys.exit(f"cpack failed with exit code {result.returncode}")
    made = re.findall(r"package: (\S+\.deb) generated", result.stdout)
    if len(made) != 1:
        sys.exit("cpack did not report one Debian package")
    return Path(made[0])


def unpack(package, stage_dir):
    shutil.rmtree(stage_dir, ignore_errors=True)
    stage_dir.mkdir(parents=True)
    subprocess.run(["dpkg-deb", "--extract", str(package), str(stage_dir / "root")], check=True)
    subprocess.run(["dpkg-deb", "--control", str(package), str(stage_dir / "DEBIAN")], check=True)
    (stage_dir / "package-file").write_text(f"{package}\n", encoding="utf-8")


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    build_dir, stage_dir = Path(sys.argv[1]), Path(sys.argv[2])
    package = build_package(build_dir)
    unpack(package, stage_dir)
    print(f"Unpacked {package.name} into {stage_dir / 'root'}")


if __name__ == "__main__":
    main()
