// SPDX-FileCopyrightText: 2026 The Cifrograi developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

// A scene makes one window in one state; the gallery shows it offscreen and saves grab().
namespace gallery {

struct Scene {
    QString name;
    std::function<QWidget *()> make; // returns a top-level window; the gallery deletes it
};

std::vector<Scene> &scenes();

struct Register {
    Register(const QString &name, std::function<QWidget *()> make) { scenes().push_back({name, std::move(make)}); }
};

} // namespace gallery
