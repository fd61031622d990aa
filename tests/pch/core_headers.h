// The Qt headers every test of a platform core layer parses: compiled once a
// build and shared by those tests. Nothing of Qt Widgets, which those tests
// must not see.
#pragma once
#include <QtCore/QtCore>
#include <QtSql/QtSql>
#include <QtTest/QtTest>
